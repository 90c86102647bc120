#include "common/UComon_Json.h"

#include "common/UComon_Encoding.h"

std::string Json_String(const std::string& s)
{
    static const char* digits = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : Sanitize_Utf8(s)) {
        if (c == '"' || c == '\\') out += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20 || c == 0x7F) out += std::string("\\u00") + digits[c >> 4] + digits[c & 15];
        else out += static_cast<char>(c);
    }
    return out + "\"";
}
