// Builds a fuzz configuration whose ParGen.xml and access file come from the two parts of the input.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string_view>

#include "Fuzz_Support.h"
#include "app/UProject_Folder.h"

// A configuration whose ParGen.xml is the input's first part and whose access file is its second part
// (missing when the input has no separator).
inline TWorkspace Fuzz_Project(std::string_view bytes)
{
    TWorkspace ws;
    ws.Projects_Dir = Fuzz_Dir();
    ws.Project_Dir = Fuzz_Dir();
    Set_Files(ws);
    const TFuzz_Pair parts = Fuzz_Split(bytes);
    Fuzz_File("ParGen.xml", parts.First);
    std::error_code ignore;
    if (parts.Second) Fuzz_File("NMEA_0183_Set_Access.xml", *parts.Second);
    else std::filesystem::remove(To_Path(ws.File_NMEA_Access), ignore);
    return ws;
}
