// The objects map of a configuration: its lines, its code page and the rows that lose characters.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Project_Files.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"
#include "platform/Result.h"

// The Count byte numbers Start, Start+1, ... joined by "-"; Count 0 gives the empty text.
std::string Byte_List(int Start, int Count);

// The objects map of ws's configuration: one line per field of every sentence the device stores, at the byte
// position the image gives it; the reader's text instead when a project file is malformed.
struct TObjects_Map {
    std::optional<std::string> Error;
    std::string Text;  // UTF-8, CR LF line ends
    // The table rows (from 1) whose lines hold characters that the file's code page has not: they are
    // written as "?".
    std::vector<int> Lossy_Rows;
};
TObjects_Map Compose_Objects_Map(const TWorkspace& ws);
// The same from the project files already loaded.
TObjects_Map Compose_Objects_Map(const TProject_Files& files);
// Writes a composed map to FileName in Windows-1252, replacing it; the system's text on failure.
TResult<> Write_Objects_Map(const TObjects_Map& map, const std::string& FileName);
// Both in one: nothing is written when a project file is malformed.
TResult<> Create_Objects_Map(const TWorkspace& ws, const std::string& FileName);
// What the user is told of the lossy rows: text 43 and the row numbers ("2, 5").
std::string Lossy_Rows_Text(const TObjects_Map& map, const TLang_Strings& Lang_Strings);
