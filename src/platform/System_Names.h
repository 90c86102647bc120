// How the system built for names things: path separator, program suffix, user data folder, name endings.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string_view>

// How the system built for names things: its path separator, the ending of its programs' file names, the
// user's data folder of our programs as the help texts name it, and whether a file or folder name may end in
// " " or "." (the system drops them).
#ifdef _WIN32
inline constexpr char Path_Sep = '\\';
inline constexpr std::string_view Program_Suffix = ".exe";
inline constexpr std::string_view User_Data_Folder_Text = "%LOCALAPPDATA%\\RO40210";
inline constexpr bool Names_May_End_In_Blank_Or_Dot = false;
#else
inline constexpr char Path_Sep = '/';
inline constexpr std::string_view Program_Suffix = "";
inline constexpr std::string_view User_Data_Folder_Text = "~/.local/share/RO40210";
inline constexpr bool Names_May_End_In_Blank_Or_Dot = true;
#endif
