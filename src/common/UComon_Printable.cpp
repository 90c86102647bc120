// Text from outside made safe to print: control and malformed bytes escaped, long texts cut.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Printable.h"

#include "common/UComon_Encoding.h"

namespace {

constexpr const char* Ellipsis = "\xE2\x80\xA6";

bool Is_Control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// The \xNN escapes of the bytes of one character.
std::string Escaped(std::string_view bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += Hex[b >> 4];
        out += Hex[b & 0x0F];
    }
    return out;
}

}  // namespace

std::string Printable_Text(std::string_view text, size_t max_chars)
{
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t cp = Next_Code_Point(text, i);
        const std::string_view bytes = text.substr(start, i - start);
        const std::string piece = cp == No_Code_Point || Is_Control(cp) ? Escaped(bytes) : std::string(bytes);
        const size_t piece_chars = piece.size() == bytes.size() ? 1 : piece.size();
        if (chars + piece_chars > max_chars) return out + Ellipsis;
        out += piece;
        chars += piece_chars;
    }
    return out;
}
