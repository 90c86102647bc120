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

}  // namespace lang_test
