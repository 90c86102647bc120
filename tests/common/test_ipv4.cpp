// Tests of the IPv4 address parsing: blanks around parts, malformed texts, parts kept on failure.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/UComon_IPv4.h"

TEST(Parse_IPv4_Text, AcceptsBlanksAroundPartsAndRejectsMalformed)
{
    std::string a, b, c, d;
    ASSERT_TRUE(Parse_IPv4_Text("  192 . 168 .2. 205 ", a, b, c, d));
    EXPECT_EQ(a + "|" + b + "|" + c + "|" + d, "192|168|2|205");
    for (const char* bad : {"1.2.3", "1.2.3.4.5", "1..3.4", "256.1.1.1", "", "a.b.c.d", "1.2.3.-1"})
        EXPECT_FALSE(Parse_IPv4_Text(bad, a, b, c, d)) << bad;
}

TEST(Parse_IPv4_Text, KeepsPartsFoundBeforeAFailure)
{
    std::string a = "x", b = "x", c = "x", d = "x";
    EXPECT_FALSE(Parse_IPv4_Text("10.20", a, b, c, d));
    EXPECT_EQ(a, "10");
    EXPECT_EQ(b, "x");
}
