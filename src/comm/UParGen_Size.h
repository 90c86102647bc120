// The size of the PROFINET data area in bytes: its maximum, its default and how ParGen.xml gives it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>

#include <pugixml.hpp>

// The size of the PROFINET data area in bytes: at most this, and this when ParGen.xml does not say.
inline constexpr int Profinet_Bytes_Max = 1439;
inline constexpr int Default_Profinet_Bytes = Profinet_Bytes_Max;

// The default as ParGen.xml spells it, written from the number so the two cannot part.
inline constexpr std::array<char, 12> Default_Profinet_Bytes_Digits = [] {
    std::array<char, 12> text{};
    int length = 0;
    for (int n = Default_Profinet_Bytes; n > 0; n /= 10) ++length;
    for (int i = length - 1, n = Default_Profinet_Bytes; i >= 0; --i, n /= 10)
        text[static_cast<size_t>(i)] = static_cast<char>('0' + n % 10);
    return text;
}();
inline constexpr const char* Default_Profinet_Bytes_Text = Default_Profinet_Bytes_Digits.data();

// PROFINET_NUM_BYTES under the root of ParGen.xml as an integer, Default_Profinet_Bytes when missing or no number.
int Profinet_Size(pugi::xml_node pargen_root);
