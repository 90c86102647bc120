// Tests of the letter case helpers: lowering any letter, and comparing without case and accents.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/UComon_Case.h"

TEST(Case, LowerTextLowersEveryLetterThatHasALowerCase)
{
    const struct { std::string In, Out; } cases[] = {
        {"PLC-A", "plc-a"},
        {"\xC3\x84RGER \xC3\x89T\xC3\x89", "\xC3\xA4rger \xC3\xA9t\xC3\xA9"},      // ÄRGER ÉTÉ
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"},  // ΣΟΦΙΑ
        {"\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC", "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"},  // ЖИЗНЬ
        {"\xC4\xB0", "i"},                               // İ: the one letter with a two-character lower case
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},        // Deseret, beyond the 16-bit plane
        {"1.5 \xE2\x82\xAC \xE6\x97\xA5", "1.5 \xE2\x82\xAC \xE6\x97\xA5"},  // digits, €, a letter without case
        {"A\xFF" "B\xC3", "a\xFF" "b\xC3"},              // malformed bytes stay as they are
    };
    for (const auto& c : cases) EXPECT_EQ(Lower_Text(c.In), c.Out) << c.In;
}

TEST(Case, ComparingIgnoresCaseAndAccentsFirst)
{
    // Each list in the order wanted; sorting any shuffle must give it back.
    const std::vector<std::vector<std::string>> orders = {
        {"Deutsch", "english", "Italiano"},
        {"\xC3\xA9" "bauche", "\xC3\x89" "cole"},                // ébauche, École
        {"\xC4\x8C" "e\xC5\xA1tina", "Dansk", "Zulu"},           // Čeština, Dansk, Zulu
        {"Resume", "resume", "R\xC3\xA9sum\xC3\xA9", "r\xC3\xA9sum\xC3\xA9"},  // then accents, then case
        {"abc", "abc\xFF"},
    };
    for (const auto& wanted : orders) {
        std::vector<std::string> sorted(wanted.rbegin(), wanted.rend());
        std::sort(sorted.begin(), sorted.end(),
                  [](const std::string& a, const std::string& b) { return Compare_Ignoring_Case(a, b) < 0; });
        EXPECT_EQ(sorted, wanted);
    }
    EXPECT_EQ(Compare_Ignoring_Case("Zulu", "Zulu"), 0);
    EXPECT_NE(Compare_Ignoring_Case("Zulu", "zulu"), 0);
}
