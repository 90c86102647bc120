#pragma once
#include <string_view>

// How the system built for names things: its path separator and the ending of its programs' file names.
#ifdef _WIN32
inline constexpr char Path_Sep = '\\';
inline constexpr std::string_view Program_Suffix = ".exe";
#else
inline constexpr char Path_Sep = '/';
inline constexpr std::string_view Program_Suffix = "";
#endif
