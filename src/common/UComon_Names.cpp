// The checks of names: a configuration folder's name, and what a name the user gives breaks.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Names.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/UComon_Encoding.h"
#include "common/UComon_Text.h"
#include "platform/System_Names.h"

bool Project_Name_Allowed(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

namespace {

// A path separator, a leading "." (which also makes "." and ".."), or what no file name or XML text holds.
bool Refused(char32_t cp, bool first)
{
    return cp == '/' || cp == '\\' || (first && cp == '.') || cp < 0x20 || cp == 0x7F || cp == 0xFFFE ||
           cp == 0xFFFF || cp == No_Code_Point;
}

// A character as a message shows it: itself when it can be seen, else its code.
std::string Shown(char32_t cp)
{
    if (cp == No_Code_Point) return "\xEF\xBF\xBD";  // the replacement character, as an editor shows a broken byte
    if (cp > 0x20 && cp != 0x7F && cp < 0xFFFE) {
        std::string s;
        Append_Utf8(s, cp);
        return s;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    return code;
}

TFailure<TName_Fault> Fault(TName_Fault::TKind kind, std::string characters = {})
{
    return {{kind, std::move(characters)}};
}

}  // namespace

TResult<void, TName_Fault> New_Name_Fault(std::string_view name)
{
    if (Trim_View(name).empty()) return Fault(TName_Fault::Blank);
    std::string refused;
    std::vector<std::string> seen;
    for (size_t i = 0; i < name.size();) {
        const bool first = i == 0;
        const char32_t cp = Next_Code_Point(name, i);
        if (!Refused(cp, first)) continue;
        const std::string shown = Shown(cp);
        if (std::find(seen.begin(), seen.end(), shown) != seen.end()) continue;
        refused += (seen.empty() ? "" : " ") + shown;
        seen.push_back(shown);
    }
    if (!refused.empty()) return Fault(TName_Fault::Forbidden_Characters, refused);
    if (Utf8_To_Utf16(name).size() > New_Name_Max) return Fault(TName_Fault::Too_Long);
    return {};
}

TResult<void, TName_Fault> Folder_Name_Fault(std::string_view name)
{
    if (TResult<void, TName_Fault> passed = New_Name_Fault(name); !passed) return passed;
    // Where the system drops a last blank or dot, the folder would not be the name's.
    if (!Names_May_End_In_Blank_Or_Dot && (name.back() == ' ' || name.back() == '.'))
        return Fault(TName_Fault::Forbidden_Characters, Shown(static_cast<unsigned char>(name.back())));
    return {};
}
