// Text helpers: trimming, ASCII upper case, integer reading, prefix and suffix tests and line splitting.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Text.h"

#include <algorithm>
#include <cstdint>

std::string_view Trim_View(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(Trim_View(s)); }

std::string Upper_Ascii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

static int Digit_Value(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

int Int_Or_Default(std::string_view s, int Default)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') { base = 16; ++i; }
    else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) { base = 16; ++i; }
    else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) { base = 16; i += 2; }
    if (i >= s.size()) return Default;
    int64_t value = 0;
    for (; i < s.size(); ++i) {
        int d = Digit_Value(s[i], base);
        if (d < 0) return Default;
        value = value * base + d;
        if (value > int64_t(INT32_MAX) + 1) return Default;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return Default;
    return static_cast<int>(value);
}

bool Starts_With(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool Ends_With(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string Hex_Text(uint32_t value)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value);
    return "0x" + text;
}

std::vector<std::string> Nonempty_Lines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
