// Tests of the text encodings: Windows-1252, UTF-8 checks, UTF-16 and byte order marks.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/UComon_Encoding.h"

TEST(Encoding, Win1252DecodesEveryByteAndEncodesOnlyRealMappings)
{
    const std::string undefined = "\x81\x8D\x8F\x90\x9D";
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Win1252_To_Utf8(byte);
        ASSERT_TRUE(Is_Valid_Utf8(utf8)) << b;
        const bool has_char = undefined.find(static_cast<char>(b)) == std::string::npos;
        EXPECT_EQ(Utf8_To_Win1252(utf8), has_char ? byte : "?") << b;
    }
    EXPECT_EQ(Win1252_To_Utf8("\x80\x81\x9F\xB6\xFF"), "\u20AC\u0081\u0178\u00B6\u00FF");
}

TEST(Encoding, Utf8ToWin1252ReplacesWhatTheCodePageLacks)
{
    struct Case { const char* utf8; const char* expected; } cases[] = {
        {"Gr\u00FC\u00DFe \u20AC", "Gr\xFC\xDF" "e \x80"},
        {"\u0141\u00F3d\u017A", "?\xF3" "d?"},   // Polish: only the o-acute exists in the code page
        {"a\U0001F600b", "a?b"},
        {"a\xC3" "b", "a?b"},                    // broken sequence
        {"\u2122\u0153", "\x99\x9C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8_To_Win1252(c.utf8), c.expected) << c.utf8;
        // What the conversion keeps is what fits: a "?" of its own is no loss.
        EXPECT_EQ(Fits_Win1252(c.utf8), std::string(c.expected).find('?') == std::string::npos) << c.utf8;
    }
    EXPECT_TRUE(Fits_Win1252("Why? \u00D6l"));
    EXPECT_FALSE(Fits_Win1252("\u0081"));  // a C1 control: no real mapping
}

TEST(Encoding, Utf8ValidityRejectsOverlongSurrogatesAndTruncation)
{
    struct Case { std::string bytes; bool valid; } cases[] = {
        {"plain", true}, {"\u00E9\u20AC\U0010FFFF", true}, {"", true},
        {"\xC0\x80", false}, {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false}, {"\x80", false}, {"\xFF", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Is_Valid_Utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Sanitize_Utf8("a\xFF" "b\xE2\x82"), "a\uFFFD" "b\uFFFD\uFFFD");
}

TEST(Encoding, Utf16CountsUnitsAndRoundTrips)
{
    const std::string text = "A\u00E9\u20AC\U0001F600";
    const std::u16string units = Utf8_To_Utf16(text);
    EXPECT_EQ(units, u"A\u00E9\u20AC\U0001F600");
    EXPECT_EQ(units.size(), 5u);  // the emoji takes a surrogate pair
    EXPECT_EQ(Utf16_To_Utf8(units), text);
    EXPECT_EQ(Utf16_To_Utf8(u"a\xD800z\xDC00"), "a\uFFFDz\uFFFD");
}

TEST(Encoding, TextFileDecodingFollowsTheByteOrderMark)
{
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" "\xC3\xBC\xE2\x82\xAC\r\n"},
        {"UTF-8 without mark", "\xC3\xBC\xE2\x82\xAC\r\n"},
        {"UTF-16 LE", std::string("\xFF\xFE\xFC\x00\xAC\x20\r\x00\n\x00", 10)},
        {"UTF-16 BE", std::string("\xFE\xFF\x00\xFC\x20\xAC\x00\r\x00\n", 10)},
        {"Windows-1252", "\xFC\x80\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text_File_To_Utf8(c.bytes), "\u00FC\u20AC\r\n") << c.what;
}
