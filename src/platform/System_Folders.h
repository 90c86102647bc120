#pragma once
#include <optional>
#include <string>

// What deciding the workspace folder asks of the system.

// True when the system lets this process create files in the folder.
bool Folder_Writable(const std::string& dir);
// The value of an environment variable (UTF-8), nullopt when it is not set.
std::optional<std::string> Environment_Value(const char* name);
