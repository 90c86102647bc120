// The places of the buttons in the strip along the bottom of a dialog.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Button_Strip.h"

#include <numeric>

using namespace Button_Strip;

// Lays out a row of buttons in the strip along the bottom of a dialog. The total width of the row
// fixes its left edge, and each button then starts one gap after the one before. The equal-width
// overload and Place_In_Strip both come down to this arithmetic.
std::vector<TStrip_Place> Strip_Places(int client_width, int client_height, const std::vector<int>& widths, TStrip_End end)
{
    const int row = std::accumulate(widths.begin(), widths.end(), 0) + Gap * (static_cast<int>(widths.size()) - 1);
    // In a client area 460 wide, two buttons of 100 make a row of 208, so at the right end they
    // start at 244 and 352.
    int left = end == TStrip_End::Left ? Margin : client_width - Margin - row;
    const int top = client_height - Height + (Height - Button_Height) / 2;
    std::vector<TStrip_Place> places;
    for (int width : widths) {
        places.push_back({left, top, width, Button_Height});
        left += width + Gap;
    }
    return places;
}

std::vector<TStrip_Place> Strip_Places(int client_width, int client_height, size_t count, TStrip_End end)
{
    return Strip_Places(client_width, client_height, std::vector<int>(count, Button_Width), end);
}

void Place_In_Strip(std::initializer_list<TControl*> buttons, int client_width, int client_height, TStrip_End end)
{
    const std::vector<TStrip_Place> places = Strip_Places(client_width, client_height, buttons.size(), end);
    auto place = places.begin();
    for (TControl* button : buttons) {
        Place(*button, place->Left, place->Top, place->Width, place->Height);
        ++place;
    }
}
