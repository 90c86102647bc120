// The built-in English texts: one entry an index.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once

// One built-in English text; every index not listed holds a single blank.
struct TBuiltin_Text {
    int Index;
    const char* Text;
};

// The listed texts, in index order.
extern const TBuiltin_Text Builtin_Texts[];
extern const int Builtin_Text_Count;
