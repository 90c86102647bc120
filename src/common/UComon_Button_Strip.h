// The strip along the bottom of every dialog: its sizes and the places of its buttons.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "common/UComon_Ui.h"

// The strip along the bottom of every dialog and the buttons in it, one set of numbers for all windows: the
// buttons sit side by side in the middle of the strip, a window's closing buttons at its right end and its own
// buttons (the row buttons of a table) from its left end.
namespace Button_Strip {
inline constexpr int Height = 40;
inline constexpr int Button_Width = 100;
inline constexpr int Button_Height = 30;
inline constexpr int Margin = 8;  // from the window's edge to the outer button
inline constexpr int Gap = 8;     // between two buttons
}  // namespace Button_Strip

enum class TStrip_End { Left, Right };

struct TStrip_Place {
    int Left, Top, Width, Height;
};

// The places, from left to right, of buttons of these widths in the strip of a client area of this size.
std::vector<TStrip_Place> Strip_Places(int client_width, int client_height, const std::vector<int>& widths, TStrip_End end);
// The same for count buttons, each Button_Width wide.
std::vector<TStrip_Place> Strip_Places(int client_width, int client_height, size_t count, TStrip_End end);

// Places the controls, from left to right, at one end of the strip, each Button_Width wide.
void Place_In_Strip(std::initializer_list<TControl*> buttons, int client_width, int client_height, TStrip_End end);
