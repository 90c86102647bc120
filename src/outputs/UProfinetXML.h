// The GSDML document: the project values it carries, its text, its writing and the save step.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>

#include "comm/UParGen_Size.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "common/UComon_Xml.h"
#include "language/ULanguage.h"

// The three project values that the GSDML document carries.
struct TGSDML_Settings {
    TXml_Load Load;  // Error when ParGen.xml is not well-formed; the values are then the starting ones
    std::string Station_Name = "RA40210";
    int Input_Length = Default_Profinet_Bytes;
    int Output_Length = 1;
};

TGSDML_Settings GSDML_Read_Settings(const TWorkspace& Workspace);
// The same from ParGen.xml as already loaded (load tells how).
TGSDML_Settings GSDML_Settings_Of(const TXml_Load& load, const pugi::xml_document& pargen);
// The whole file: UTF-8 with a byte-order mark, CR LF after every line.
std::string GSDML_Document(const TGSDML_Settings& settings);
// Reads the settings and replaces the file at path; why not, on failure (nothing written then): the
// reader's text, a station name that XML cannot hold (PROFINET_NAME_STATION), or the system's message.
TXml_Written GSDML_Write(const TWorkspace& Workspace, const std::string& path);
// The same with the settings already read.
TXml_Written GSDML_Write(const TGSDML_Settings& settings, const std::string& path);

// The save step: asks for the folder, asks before replacing, writes, and reports a failure in an error box.
// GSDML_Save gives the path of the file written, nullopt when nothing was written.
class TProfinetXML {
public:
    TProfinetXML(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings, ISave_Dialog& Save_Dialog,
                 IMessage_Box& Message_Box);
    std::optional<std::string> GSDML_Save(const std::string& FileName);

private:
    const TWorkspace& Workspace;
    const TLang_Strings& Lang_Strings;
    ISave_Dialog& Save_Dialog;
    IMessage_Box& Message_Box;
};
