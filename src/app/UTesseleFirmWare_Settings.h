// The settings file Tessel.xml in the workspace folder: its path, its reading and its writing.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>

#include "common/UComon_Workspace.h"
#include "common/UComon_Xml.h"

inline constexpr const char* Settings_File_Name = "Tessel.xml";

// The settings file in the workspace folder: Work_Dir + separator + "Tessel.xml".
std::string Settings_File_Path(const TWorkspace& Workspace);

// Reads the preferences and the last configuration's name from path into Workspace. Every value first
// takes its default; a missing file, a file that is not well-formed or a missing element leaves it there.
// Project_Dir is emptied. The result tells whether the file was missing, read, or not well-formed.
TXml_Load Read_Setting_File(const std::string& path, TWorkspace& Workspace);

// Writes the whole settings file from Workspace, replacing the old one; why not, on failure.
TXml_Written Write_Setting_File(const std::string& path, const TWorkspace& Workspace);
// Whether the two hold the same stored values (the active configuration's name and the preferences).
bool Same_Settings(const TWorkspace& a, const TWorkspace& b);
// Rewrites the settings file at path with the stored values in which now differs from before (what one
// program changed since it last read or wrote the file); every other value stays as the file holds it, so
// what another program wrote meanwhile is kept.
TXml_Written Write_Setting_Changes(const std::string& path, const TWorkspace& before, const TWorkspace& now);
