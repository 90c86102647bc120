// The POSIX console: the program's arguments and its output as UTF-8 bytes, unchanged.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Console.h"

// POSIX programs receive their arguments as the bytes given, UTF-8 here, and write bytes unchanged.
std::vector<std::string> Program_Arguments(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void Use_Utf8_Console() {}
