#pragma once
#include <optional>
#include <string>

#include "common/UComon_Project_Files.h"
#include "common/UComon_Workspace.h"

// The Count byte numbers Start, Start+1, ... joined by "-"; Count 0 gives the empty text.
std::string Byte_List(int Start, int Count);

// Writes the objects map of ws's configuration to FileName, replacing it: one line per field of every
// sentence the device stores, at the byte position the image gives it. Returns the reader's or the
// system's text on failure; nothing is written when a project file is malformed.
std::optional<std::string> Create_Objects_Map(const TWorkspace& ws, const std::string& FileName);
// The same from the project files already loaded.
std::optional<std::string> Create_Objects_Map(const TProject_Files& files, const std::string& FileName);
