// The two project files of the active configuration, each loaded once for all the reads of one command.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include <pugixml.hpp>

#include "common/UComon_Workspace.h"
#include "common/UComon_Xml.h"

// The two project files of the active configuration (File_ParGen, File_NMEA_Access), each loaded once for
// all that one command or showing reads of them: the checks and the output then see the same files, and a
// long sentence table is parsed once.
struct TProject_Files {
    explicit TProject_Files(const TWorkspace& Workspace);
    TProject_Files(const TProject_Files&) = delete;
    TProject_Files& operator=(const TProject_Files&) = delete;

    std::string ParGen_Path, Access_Path;
    pugi::xml_document ParGen, Access;
    TXml_Load ParGen_Load, Access_Load;
};
