// The program's arguments in UTF-8 and a console that carries UTF-8 output as written.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

// The program's arguments after the program's own name, in UTF-8 (on Windows taken from the wide command
// line, never from the ANSI code page).
std::vector<std::string> Program_Arguments(int argc, char** argv);

// Standard output and error carry UTF-8 bytes as written: on Windows the console shows them as UTF-8 and
// "\n" is not turned into CR LF.
void Use_Utf8_Console();
