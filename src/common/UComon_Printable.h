// Text from outside made safe to print: control and malformed bytes escaped, long texts cut.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text that came from outside (a device, a file, the network) as it may be printed on a terminal, in a log
// or in a message: every control character (C0, DEL, C1) and every byte that is not part of well-formed
// UTF-8 becomes \xNN, one escape a byte; at most max_chars characters are kept, a longer text ends in "…".
inline constexpr size_t Printable_Max_Chars = 200;
std::string Printable_Text(std::string_view text, size_t max_chars = Printable_Max_Chars);
