// The text helpers on any bytes: conversions that undo each other do, trimming and address parsing are
// stable, the integer reader agrees with a plain decimal reading, escaped text reads back as itself, printable
// text is printable.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <climits>
#include <cstring>

#include <pugixml.hpp>

#include "Fuzz_Support.h"
#include "common/UComon_Encoding.h"
#include "common/UComon_IPv4.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"

namespace {

// The decimal texts the integer reader must take: blanks, a sign, digits; nullopt for other texts.
std::optional<long long> Plain_Decimal(std::string_view s)
{
    size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::nullopt;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    if (i == s.size() || s.size() - i > 12) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

void Check_Integer(std::string_view s)
{
    const int a = Int_Or_Default(s, 1), b = Int_Or_Default(s, 2);
    FUZZ_CHECK(a == b || (a == 1 && b == 2));
    if (std::optional<long long> v = Plain_Decimal(s); v && *v >= INT_MIN && *v <= INT_MAX) FUZZ_CHECK(a == *v);
}

void Check_Encodings(std::string_view s)
{
    FUZZ_CHECK(Is_Valid_Utf8(Sanitize_Utf8(s)));
    FUZZ_CHECK(Is_Valid_Utf8(Text_File_To_Utf8(s)));
    const std::string latin = Win1252_To_Utf8(s);
    FUZZ_CHECK(Is_Valid_Utf8(latin));
    // The five bytes without a character come back as "?"; every other byte comes back as itself.
    if (s.find_first_of("\x81\x8D\x8F\x90\x9D") == std::string_view::npos) FUZZ_CHECK(Utf8_To_Win1252(latin) == s);
    if (Is_Valid_Utf8(s)) {
        FUZZ_CHECK(Sanitize_Utf8(s) == s);
        FUZZ_CHECK(Utf16_To_Utf8(Utf8_To_Utf16(s)) == s);
    }
}

void Check_Trim_And_Address(std::string_view s)
{
    const std::string t = Trim(s);
    FUZZ_CHECK(Trim(t) == t);
    FUZZ_CHECK(t.empty() || (static_cast<unsigned char>(t.front()) > 0x20 && static_cast<unsigned char>(t.back()) > 0x20));
    if (const std::optional<std::string> dotted = IPv4_Dotted_Decimal(std::string(s))) FUZZ_CHECK(IPv4_Dotted_Decimal(*dotted) == dotted);
}

void Check_Escape(std::string_view s)
{
    if (!Xml_Can_Hold(s)) return;
    FUZZ_CHECK(Is_Valid_Utf8(s));
    const std::string doc = "<a v=\"" + Xml_Escape(s) + "\"/>";
    pugi::xml_document d;
    FUZZ_CHECK(d.load_buffer(doc.data(), doc.size()));
    FUZZ_CHECK(d.document_element().attribute("v").value() == std::string(s));
}

// Printable text is valid UTF-8 without a control character, within its length; text without anything to
// escape stays as it was.
void Check_Printable(std::string_view s)
{
    const auto printable = [](char32_t cp) { return cp != No_Code_Point && cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F); };
    const std::string p = Printable_Text(s, 64);
    FUZZ_CHECK(Is_Valid_Utf8(p));
    size_t chars = 0;
    for (size_t i = 0; i < p.size(); ++chars) FUZZ_CHECK(printable(Next_Code_Point(p, i)));
    FUZZ_CHECK(chars <= 64 + 1);
    bool plain = true;
    size_t plain_chars = 0;
    for (size_t i = 0; i < s.size() && plain; ++plain_chars) plain = printable(Next_Code_Point(s, i));
    if (plain && plain_chars <= 64) FUZZ_CHECK(p == s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view s = Fuzz_Bytes(data, size);
    Check_Integer(s);
    Check_Encodings(s);
    Check_Trim_And_Address(s);
    Check_Escape(s);
    Check_Printable(s);
    return 0;
}
