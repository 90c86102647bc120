#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files and folders are put in place whole: each is built beside its place under a temporary name of our
// own (".NAME.tmpDIGITS"), held locked while it is built, then renamed into place. A temporary that no
// live writer holds is what a killed writer left behind; the next write into the same folder removes it.

// Replaces the file at path with bytes, keeping the permission bits of the file it replaces. nullopt on
// success, else the system's message; the old file is then untouched.
std::optional<std::string> Replace_File(const std::string& path, std::string_view bytes);
// Creates the folder path together with the given subfolders, or nothing at all; path must not exist.
// ready, when given, runs once they are built, just before they are put in place; when it returns false
// nothing is made (and the result is an empty message).
std::optional<std::string> Create_Folder_With(const std::string& path, const std::vector<std::string>& subfolders,
                                              const std::function<bool()>& ready = {});
// Whether name is one of the temporary names above.
bool Is_Temporary_Name(std::string_view name);
