// Helpers for the output tests: ParGen.xml and access file texts, a project workspace, byte reads.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/UComon_Workspace.h"
#include "common/UComon_Workspace_Place.h"
#include "support/Test_Temp_Dir.h"

// ParGen.xml holding the given elements, in the given order.
inline std::string ParGen_Xml(const std::vector<std::pair<std::string, std::string>>& elements)
{
    std::string xml = "<?xml version=\"1.0\"?><Par_Gen>";
    for (const auto& [name, text] : elements) xml += "<" + name + ">" + text + "</" + name + ">";
    return xml + "</Par_Gen><!--SW_VERSION = 1.008-->";
}

// One row of the access table; attributes given as name/value pairs, in that order.
inline std::string Row_Xml(const std::vector<std::pair<std::string, std::string>>& attributes)
{
    std::string xml = "<Row";
    for (const auto& [name, value] : attributes) xml += " " + name + "=\"" + value + "\"";
    return xml + "/>";
}

inline std::string Row_Xml(const std::string& enable, const std::string& sentence, const std::string& channel,
                           const std::string& index = "")
{
    return Row_Xml({{"Enable", enable}, {"Sentence", sentence}, {"Index", index}, {"Serial_Channel", channel}, {"Mnemonic", "m"}});
}

inline std::string Access_File_Xml(const std::vector<std::string>& rows)
{
    std::string xml = "<NMEA_0183><NMEA_Listener>";
    for (const std::string& r : rows) xml += r;
    return xml + "</NMEA_Listener></NMEA_0183>";
}

// A workspace whose active project is the temporary folder (with its bin folder).
inline TWorkspace Project_Workspace(const TTemp_Dir& dir)
{
    TWorkspace ws;
    ws.Project_Name = "P";
    ws.Project_Dir = dir.Path();
    ws.Work_Dir = dir.Path();
    ws.Update_Tool = dir / Update_Tool_Name;
    ws.Master_Dir = dir / "MASTER";
    ws.File_ParGen = dir / "ParGen.xml";
    ws.File_NMEA_Access = dir / "NMEA_0183_Set_Access.xml";
    ws.SW_Code = "RO40210";
    return ws;
}

// Little-endian reads of a byte image.
inline uint32_t LE(const std::vector<uint8_t>& b, size_t offset, size_t width)
{
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(b.at(offset + i)) << (8 * i);
    return v;
}
