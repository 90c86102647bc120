// Conversions between UTF-8, UTF-16 and Windows-1252, with malformed input replaced.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Encoding.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t No_Char = No_Code_Point;

// Unicode of the Windows-1252 bytes 0x80..0x9F; the five undefined bytes map to the C1 control of the
// same value, as Windows decodes them.
constexpr char16_t Win1252_High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The end of the run of ASCII bytes that starts at i; most text is ASCII, so eight bytes are tested at a time.
size_t Ascii_End(std::string_view s, size_t i)
{
    constexpr uint64_t High_Bits = 0x8080808080808080ull;
    uint64_t word = 0;
    for (; i + sizeof word <= s.size(); i += sizeof word) {
        std::memcpy(&word, s.data() + i, sizeof word);
        if (word & High_Bits) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

char Win1252_Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    if (cp <= 0x9F) return '?';  // the C1 controls are no real mapping of the code page
    for (int k = 0; k < 32; ++k)
        if (Win1252_High[k] == cp) return static_cast<char>(0x80 + k);
    return '?';
}

// Code units of UTF-16 bytes in the given order; a trailing odd byte is dropped.
std::u16string Utf16_Units(std::string_view bytes, bool big_endian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i + (big_endian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[i + (big_endian ? 0 : 1)]);
        units += static_cast<char16_t>(hi << 8 | lo);
    }
    return units;
}

}  // namespace

char32_t Next_Code_Point(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) { ++i; return b0; }
    int len = 0;
    char32_t cp = 0, min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    if (len == 0 || i + len > s.size()) { ++i; return No_Char; }
    for (int k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) { ++i; return No_Char; }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return No_Char; }
    i += len;
    return cp;
}

void Append_Utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool Is_Valid_Utf8(std::string_view utf8)
{
    for (size_t i = Ascii_End(utf8, 0); i < utf8.size(); i = Ascii_End(utf8, i))
        if (Next_Code_Point(utf8, i) == No_Char) return false;
    return true;
}

// Copies the runs of ASCII as they stand (valid in UTF-8 and in the code page alike) and passes each other
// code point to put, No_Char for a malformed sequence.
template <class TPut> static std::string Map_Non_Ascii(std::string_view utf8, TPut put)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t ascii_end = Ascii_End(utf8, i);
        out.append(utf8.substr(i, ascii_end - i));
        i = ascii_end;
        if (i < utf8.size()) put(out, Next_Code_Point(utf8, i));
    }
    return out;
}

std::string Sanitize_Utf8(std::string_view bytes)
{
    return Map_Non_Ascii(bytes, [](std::string& out, char32_t cp) { Append_Utf8(out, cp == No_Char ? Replacement : cp); });
}

std::string Utf8_To_Win1252(std::string_view utf8)
{
    return Map_Non_Ascii(utf8, [](std::string& out, char32_t cp) { out += Win1252_Byte(cp); });
}

bool Fits_Win1252(std::string_view utf8)
{
    for (size_t i = Ascii_End(utf8, 0); i < utf8.size(); i = Ascii_End(utf8, i))
        if (Win1252_Byte(Next_Code_Point(utf8, i)) == '?') return false;  // "?" itself is ASCII, passed over
    return true;
}

std::string Win1252_To_Utf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        Append_Utf8(out, b >= 0x80 && b <= 0x9F ? Win1252_High[b - 0x80] : b);
    }
    return out;
}

std::u16string Utf8_To_Utf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = Next_Code_Point(utf8, i);
        if (cp == No_Char) cp = Replacement;
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string Utf16_To_Utf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char32_t u = utf16[i];
        char32_t cp = u;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((u - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        else if (u >= 0xD800 && u <= 0xDFFF)
            cp = Replacement;
        Append_Utf8(out, cp);
    }
    return out;
}

std::string Text_File_To_Utf8(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) return Sanitize_Utf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16_To_Utf8(Utf16_Units(bytes.substr(2), false));
    if (bytes.starts_with("\xFE\xFF")) return Utf16_To_Utf8(Utf16_Units(bytes.substr(2), true));
    if (Is_Valid_Utf8(bytes)) return std::string(bytes);
    return Win1252_To_Utf8(bytes);
}
