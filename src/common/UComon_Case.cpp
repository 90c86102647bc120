// Letter case beyond ASCII from the program's own Unicode table, and the case-blind text order.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Case.h"

#include <algorithm>
#include <vector>

#include "common/UComon_Encoding.h"

namespace {

struct TCase_Entry {
    char32_t Code, Lower, Base;
};
constexpr TCase_Entry Case_Table[] = {
#include "common/UComon_Case_Table.inc"
};

const TCase_Entry* Find_Entry(char32_t cp)
{
    const auto it = std::lower_bound(std::begin(Case_Table), std::end(Case_Table), cp,
                                     [](const TCase_Entry& e, char32_t c) { return e.Code < c; });
    return it != std::end(Case_Table) && it->Code == cp ? it : nullptr;
}

// A malformed byte sorts after every character and stays distinct from the others.
constexpr char32_t After_All = 0x110000;

// One comparison key per character of text: its base letter, its lower case, or the character itself.
enum TLevel { Base_Level, Lower_Level, Exact_Level };
std::vector<char32_t> Keys(std::string_view text, TLevel level)
{
    std::vector<char32_t> keys;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t cp = Next_Code_Point(text, i);
        if (cp == No_Code_Point) {
            keys.push_back(After_All + static_cast<unsigned char>(text[at]));
            continue;
        }
        const TCase_Entry* e = level == Exact_Level ? nullptr : Find_Entry(cp);
        keys.push_back(!e ? cp : level == Base_Level ? e->Base : e->Lower);
    }
    return keys;
}

}  // namespace

std::string Lower_Text(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        const char32_t cp = Next_Code_Point(utf8, i);
        const TCase_Entry* e = cp == No_Code_Point ? nullptr : Find_Entry(cp);
        if (e) Append_Utf8(out, e->Lower);
        else out.append(utf8.substr(at, i - at));
    }
    return out;
}

int Compare_Ignoring_Case(std::string_view a, std::string_view b)
{
    for (TLevel level : {Base_Level, Lower_Level, Exact_Level}) {
        const std::vector<char32_t> ka = Keys(a, level), kb = Keys(b, level);
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}
