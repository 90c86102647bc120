// Helpers for the language tests: the built-in texts, and a table whose entries hold their numbers.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <string_view>

#include "language/ULanguage.h"
#include "support/Test_Temp_Dir.h"

namespace lang_test {

inline TLang_Strings Builtin()
{
    TLang_Strings s;
    Load_Default_Strings(s);
    return s;
}

// Entry i holds "#i", so a text taken from the wrong entry tells which one it was.
inline TLang_Strings Numbered()
{
    std::vector<std::string> texts;
    for (int i = 0; i < Lang_Table_Size; ++i) texts.push_back("#" + std::to_string(i));
    TLang_Strings s;
    s.Assign(std::move(texts));
    return s;
}

// The text's UTF-16 code units, each width bytes (2, or 4 for UTF-32) in the given byte order, without a mark.
inline std::string Wide(std::u16string_view text, size_t width, bool big_endian)
{
    std::string out;
    for (char16_t u : text) {
        std::string unit(width, '\0');
        unit[big_endian ? width - 1 : 0] = static_cast<char>(u & 0xFF);
        unit[big_endian ? width - 2 : 1] = static_cast<char>(u >> 8);
        out += unit;
    }
    return out;
}

}  // namespace lang_test
