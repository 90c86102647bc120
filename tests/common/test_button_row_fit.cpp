// Tests of widening a row of buttons to their captions within the window.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "common/Button_Row_Fit.h"

namespace {

struct TPlace {
    int Left, Width;
    bool operator==(const TPlace&) const = default;
};

std::vector<TPlace> Places(const std::vector<TRow_Button>& row)
{
    std::vector<TPlace> places;
    for (const TRow_Button& b : row) places.push_back({b.Left, b.Width});
    return places;
}

}  // namespace

TEST(Button_Row_Fit, ButtonsGrowWithTheirCaptionsKeepingGapsAndTheirEnd)
{
    const struct {
        const char* what;
        std::vector<TRow_Button> row;
        int client_width;
        std::vector<TPlace> expected;
    } cases[] = {
        {"every caption fits: nothing moves", {{76, 100, 90}, {184, 100, 100}}, 400, {{76, 100}, {184, 100}}},
        {"a strip at the right end grows to the left",
         {{76, 100, 60}, {184, 100, 100}, {292, 100, 150}}, 400, {{26, 100}, {134, 100}, {242, 150}}},
        {"a row elsewhere grows to the right", {{16, 170, 250}, {200, 170, 120}}, 694, {{16, 250}, {280, 170}}},
        {"a lone button grows to the right up to the margin", {{500, 100, 400}}, 694, {{500, 186}}},
        {"too narrow: the room is shared in proportion", {{34, 100, 200}, {142, 100, 200}}, 250, {{8, 113}, {129, 113}}},
        {"a button with width to spare gives it up to one that needs it",
         {{76, 100, 60}, {184, 100, 100}, {292, 100, 300}}, 400, {{8, 60}, {76, 100}, {184, 208}}},
        {"no room at all: nothing moves", {{8, 100, 300}, {116, 100, 100}}, 224, {{8, 100}, {116, 100}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Places(Fit_Button_Row(c.row, c.client_width, 8)), c.expected) << c.what;
}
