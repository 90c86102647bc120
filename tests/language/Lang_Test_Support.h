// Helpers for the language tests: the built-in texts, and a table whose entries hold their numbers.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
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

}  // namespace lang_test
