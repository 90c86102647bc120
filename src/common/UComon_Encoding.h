// Conversions between UTF-8, UTF-16 and Windows-1252; malformed input is replaced, never fails.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <string_view>

// Conversions between UTF-8 (the program's strings), UTF-16 and Windows-1252 (the 8-bit code page).
// Invalid input never fails: a malformed sequence becomes U+FFFD (or "?" in Windows-1252).

inline constexpr char32_t No_Code_Point = 0xFFFFFFFF;
// Decodes the code point at s[i] and moves i behind it; No_Code_Point for a malformed sequence (i then
// moves one byte).
char32_t Next_Code_Point(std::string_view s, size_t& i);
void Append_Utf8(std::string& out, char32_t cp);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool Is_Valid_Utf8(std::string_view utf8);
// Replaces every malformed UTF-8 sequence by U+FFFD.
std::string Sanitize_Utf8(std::string_view bytes);

// A character outside Windows-1252 becomes "?".
std::string Utf8_To_Win1252(std::string_view utf8);
// True when Utf8_To_Win1252 keeps every character of the text.
bool Fits_Win1252(std::string_view utf8);
// The five bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 etc.
std::string Win1252_To_Utf8(std::string_view bytes);

std::u16string Utf8_To_Utf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16_To_Utf8(std::u16string_view utf16);

// Decodes a text file's bytes: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE (and is dropped);
// without one, UTF-8 when the bytes are valid UTF-8, else Windows-1252.
std::string Text_File_To_Utf8(std::string_view bytes);
