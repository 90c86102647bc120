// What deciding the workspace folder asks of the system: writable folders, the environment, a display.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>
#include <string>

// What deciding the workspace folder asks of the system.

// True when the system lets this process create files in the folder.
bool Folder_Writable(const std::string& dir);
// The value of an environment variable (UTF-8), nullopt when it is not set.
std::optional<std::string> Environment_Value(const char* name);
// The system's per-user data folder (without our own subfolder), found through the environment lookup
// given; "" when the environment names none.
std::string User_Data_Base(const std::function<std::optional<std::string>(const char* name)>& environment);
// True where a window of the update tool can be seen by someone.
bool Display_Present();
