// Hidden entries, plain writable files and file name extensions, each as the system marks them.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <filesystem>
#include <string_view>

// Each system marks these its own way: Windows by file attributes, POSIX systems by the name and the
// permission bits.

// An entry that folder listings shown to the user leave out: on Windows one marked hidden or system,
// elsewhere one whose name starts with ".".
bool Is_Hidden_Entry(const std::filesystem::directory_entry& entry);

// A file the user may change in place: on Windows one whose attributes are all among hidden, system,
// archive, normal, sparse and not-indexed (so no folder, link, read-only, temporary, compressed, offline or
// encrypted file), elsewhere a regular file, not a link, that its owner may write.
bool Is_Plain_Writable_File(const std::filesystem::directory_entry& entry);

// True when name ends with ext as the system's file names compare: ignoring the case of a-z on Windows,
// exactly elsewhere.
bool Has_Extension(std::string_view name, std::string_view ext);
