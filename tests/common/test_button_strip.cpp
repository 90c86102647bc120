// Tests of the button strip: where its buttons go at the bottom of a window.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/UComon_Button_Strip.h"

namespace {

std::string Text(const std::vector<TStrip_Place>& places)
{
    std::string t;
    for (const TStrip_Place& p : places)
        t += std::to_string(p.Left) + "," + std::to_string(p.Top) + " " + std::to_string(p.Width) + "x" + std::to_string(p.Height) + ";";
    return t;
}

}  // namespace

TEST(Strip_Places, LaysButtonsInTheMiddleOfTheBottomStripAtEitherEnd)
{
    // 449 x 230 is the update window; its update button is wider than the usual one.
    EXPECT_EQ(Text(Strip_Places(449, 230, {100, 150}, TStrip_End::Right)), "183,195 100x30;291,195 150x30;");
    EXPECT_EQ(Text(Strip_Places(750, 337, 2, TStrip_End::Right)), "534,302 100x30;642,302 100x30;");
    EXPECT_EQ(Text(Strip_Places(750, 337, 3, TStrip_End::Left)), "8,302 100x30;116,302 100x30;224,302 100x30;");
    EXPECT_EQ(Text(Strip_Places(750, 337, 0, TStrip_End::Right)), "");
}
