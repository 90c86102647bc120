// Tests of the text helpers: numbers with their defaults, trimming, upper case and line splitting.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/UComon_Text.h"

TEST(Int_Or_Default, ReadsDecimalHexAndRejectsTheRest)
{
    // Leading spaces are skipped, yet a leading tab or a trailing space gives the default 99. The
    // upper end is 2147483647; one more overflows and gives 99 too.
    struct Case { const char* text; int expected; } cases[] = {
        {"12", 12}, {"  12", 12}, {"+7", 7}, {"-1", -1}, {"$1F", 31}, {"x1f", 31}, {"0X10", 16},
        {"-$10", -16}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"", 99}, {"12 ", 99}, {"12a", 99}, {"2147483648", 99}, {"0x", 99}, {"-", 99}, {"\t1", 99},
    };
    for (const Case& c : cases) EXPECT_EQ(Int_Or_Default(c.text, 99), c.expected) << '"' << c.text << '"';
}

TEST(Text_Helpers, TrimRemovesControlsAndUpperTouchesAsciiOnly)
{
    EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    // The two UTF-8 bytes of the accented letter have to come through unchanged.
    EXPECT_EQ(Upper_Ascii("gga \xC3\xA9"), "GGA \xC3\xA9");
}

// Reports come with either line end, and a program on another system may mix them.
TEST(Text_Helpers, LinesSplitAtEveryLineEndAndLeaveOutEmptyOnes)
{
    using T = std::vector<std::string>;
    struct Case { const char* text; T lines; } cases[] = {
        {"", T{}}, {"\r\n\n\r", T{}}, {"one", T{"one"}}, {"a\nb\n", T{"a", "b"}}, {"a\r\nb", T{"a", "b"}},
        {"a\rb\r\n\r\nc\n", T{"a", "b", "c"}}, {" a \n", T{" a "}},
    };
    for (const Case& c : cases) EXPECT_EQ(Nonempty_Lines(c.text), c.lines) << '"' << c.text << '"';
}
