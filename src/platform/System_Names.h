#pragma once
#include <string_view>

// How the system built for names things: its path separator and the ending of its programs' file names.
// Names_May_End_In_Blank_Or_Dot: whether a file or folder name may end in " " or "." (the system drops them).
#ifdef _WIN32
inline constexpr char Path_Sep = '\\';
inline constexpr std::string_view Program_Suffix = ".exe";
inline constexpr bool Names_May_End_In_Blank_Or_Dot = false;
#else
inline constexpr char Path_Sep = '/';
inline constexpr std::string_view Program_Suffix = "";
inline constexpr bool Names_May_End_In_Blank_Or_Dot = true;
#endif
