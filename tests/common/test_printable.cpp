// Tests of the printable text: controls and broken UTF-8 escaped, and the length limit.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/UComon_Printable.h"

TEST(Printable_Text, EscapesControlsAndBrokenUtf8AndKeepsTheRest)
{
    struct Case {
        std::string text, printed;
    } cases[] = {
        {"RA40210 v1.2", "RA40210 v1.2"},
        {"\x1B[2Jcleared", "\\x1B[2Jcleared"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\r\nbreak\ttab\x7F", "line\\x0D\\x0Abreak\\x09tab\\x7F"},
        {"C1 \xC2\x9B" "31m", "C1 \\xC2\\x9B31m"},                   // the one-character CSI
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"bad \xFF\xC3 end", "bad \\xFF\\xC3 end"},                 // a stray byte and a cut sequence
        {"\xC0\xAF overlong, \xED\xA0\x80 surrogate", "\\xC0\\xAF overlong, \\xED\\xA0\\x80 surrogate"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable_Text(c.text), c.printed) << c.printed;
}

TEST(Printable_Text, KeepsAtMostTheLimitAndMarksTheCut)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(Printable_Text(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(Printable_Text(std::string(10'000'000, 'a')), std::string(200, 'a') + ellipsis);
    // Characters are counted, not bytes, and an escape is never cut in two.
    std::string euros;
    for (int i = 0; i < 201; ++i) euros += "\xE2\x82\xAC";
    EXPECT_EQ(Printable_Text(euros), euros.substr(0, 600) + ellipsis);
    EXPECT_EQ(Printable_Text("abc\x01", 5), "abc" + ellipsis);
    EXPECT_EQ(Printable_Text("ab\x01", 6), "ab\\x01");
}
