// Buttons in a row that grow with their captions as far as the window leaves room.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <vector>

struct TRow_Button {
    int Left, Width;
    int Wanted;  // the width its caption needs
};

// The buttons of one row, from left to right, widened to the width their captions want; the row keeps its
// gaps and its end: a row that ends at the right margin stays there and grows to the left, any other row grows
// to the right. Where the window is too narrow for all, buttons wider than their captions give up their spare
// width first, then the growth is shared out in proportion to what each wants and stops at margin from the
// window's edges. Returns the new places (Left, Width) in the same order.
std::vector<TRow_Button> Fit_Button_Row(const std::vector<TRow_Button>& row, int client_width, int margin);
