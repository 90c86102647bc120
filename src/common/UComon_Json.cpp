// The writing of a text as a JSON string in ASCII, with \u escapes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Json.h"

#include "common/UComon_Encoding.h"

namespace {

void Append_Escape(std::string& out, char32_t unit)
{
    static const char* digits = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 15];
}

}  // namespace

std::string Json_String(const std::string& s)
{
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        char32_t cp = Next_Code_Point(s, i);
        if (cp == No_Code_Point) cp = 0xFFFD;
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp >= 0x20 && cp < 0x7F) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            Append_Escape(out, cp);
        } else {  // a surrogate pair
            Append_Escape(out, 0xD800 + ((cp - 0x10000) >> 10));
            Append_Escape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out + "\"";
}
