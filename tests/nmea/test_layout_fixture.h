// Helpers for the layout tests: access file rows, the port elements of ParGen.xml, a project workspace.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "common/UComon_Workspace.h"
#include "support/Test_Temp_Dir.h"

// One row element of the access file with the attributes in the order the window writes them.
inline std::string Access_Row(const std::string& enable, const std::string& sentence, const std::string& index,
                              const std::string& channel, const std::string& mnemonic)
{
    return "<row Enable=\"" + enable + "\" Sentence=\"" + sentence + "\" Index=\"" + index + "\" Serial_Channel=\"" +
           channel + "\" Mnemonic=\"" + mnemonic + "\"/>";
}

inline std::string Access_Xml(const std::vector<std::string>& rows)
{
    std::string xml = "<NMEA_0183><NMEA_Listener>";
    for (const std::string& r : rows) xml += r;
    return xml + "</NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.008-->";
}

// ParGen.xml with the three port enable elements only.
inline std::string Ports_Xml(const std::string& rs232, const std::string& rs485_1, const std::string& rs485_2)
{
    return "<Par_Gen><RS232_ENABLE>" + rs232 + "</RS232_ENABLE><RS485_1_ENABLE>" + rs485_1 +
           "</RS485_1_ENABLE><RS485_2_ENABLE>" + rs485_2 + "</RS485_2_ENABLE></Par_Gen>";
}

// A workspace whose project files lie in dir.
inline TWorkspace Project_In(const TTemp_Dir& dir)
{
    TWorkspace ws;
    ws.Project_Name = "P";
    ws.Project_Dir = dir.Path();
    ws.File_ParGen = dir / "ParGen.xml";
    ws.File_NMEA_Access = dir / "NMEA_0183_Set_Access.xml";
    return ws;
}
