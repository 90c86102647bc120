// File and folder helpers: UTF-8 paths, joining, existence, creation and reading of files.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/File_Read.h"
#include "platform/Result.h"
#include "platform/System_Names.h"  // Path_Sep

// UTF-8 text to and from filesystem paths.
std::filesystem::path To_Path(const std::string& utf8);
std::string From_Path(const std::filesystem::path& path);

// Folder + separator + name, by plain concatenation.
std::string Join_Path(std::string_view folder, std::string_view name);
bool File_Exists(const std::string& path);
bool Dir_Exists(const std::string& path);
// True when the system says nothing is at path; one that may not be looked at is not missing.
bool Path_Missing(const std::string& path);
// Creates only the last path element; false when it could not be created.
bool Create_Dir(const std::string& path);
// Removes the folder when it is empty; false when it was not removed.
bool Remove_Empty_Dir(const std::string& path);
// Removes a folder of our own making with everything in it (links themselves, never what they lead to).
void Remove_Tree(const std::string& path);
// Creates the folder with any missing parents; false on failure.
bool Force_Dirs(const std::string& path);
// Creates the folder with any missing parents and makes sure its entries can be reached; the system's
// reason when the folder cannot be used.
TResult<> Make_Usable_Dir(const std::string& path);
// The folder of the running executable, without a trailing separator.
std::string Executable_Dir();

// Reads a whole regular file of at most max_size bytes; otherwise says why not (which limit it hit).
TFile_Read Read_File(const std::string& path, std::uint64_t max_size);
// Reads a whole regular file; nullopt when it cannot be read.
std::optional<std::string> Read_File(const std::string& path);
// Replaces the file atomically: writes a temporary file beside it, then renames it over the old one,
// keeping the old file's permission bits and owner (File_Replace.h).
// On failure the system's message; the old file is then untouched.
TResult<> Write_File_Atomic(const std::string& path, std::string_view bytes);
