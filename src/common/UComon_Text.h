// Text helpers: trimming, ASCII upper case, integer reading, prefix and suffix tests and line splitting.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Removes every character up to U+0020 at both ends.
std::string Trim(std::string_view s);
// The same, as a view into s.
std::string_view Trim_View(std::string_view s);
// Converts only the ASCII letters a-z.
std::string Upper_Ascii(std::string_view s);
// Integer value of the whole text, or Default: leading blanks, optional sign, decimal digits
// or hexadecimal digits after "$", "x" or "0x"; anything else or a value outside 32 bits fails.
int Int_Or_Default(std::string_view s, int Default);
bool Starts_With(std::string_view s, std::string_view prefix);
bool Ends_With(std::string_view s, std::string_view suffix);
// "0x" and the value in upper-case hexadecimal digits, as the update job writes addresses ("0x68000").
std::string Hex_Text(uint32_t value);
// The lines of text, split at CR, LF or CR LF, empty ones left out.
std::vector<std::string> Nonempty_Lines(std::string_view text);
