// Widening a row of buttons to their captions within the window.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/Button_Row_Fit.h"

#include <algorithm>

std::vector<TRow_Button> Fit_Button_Row(const std::vector<TRow_Button>& row, int client_width, int margin)
{
    if (row.empty()) return row;
    std::vector<int> gaps;
    int growth_wanted = 0, used = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        growth_wanted += std::max(0, row[i].Wanted - row[i].Width);
        used += row[i].Width;
        if (i + 1 < row.size()) gaps.push_back(std::max(0, row[i + 1].Left - row[i].Left - row[i].Width));
    }
    if (growth_wanted == 0) return row;
    for (int g : gaps) used += g;
    const int first_left = row.front().Left;
    const int last_right = row.back().Left + row.back().Width;
    const bool at_right = client_width - last_right <= margin;
    int room = (at_right ? last_right - margin : client_width - margin - first_left) - used;
    std::vector<TRow_Button> fitted = row;
    // Buttons wider than their captions need give up what the others lack, down to their own captions.
    int slack = 0;
    for (const TRow_Button& b : row) slack += std::max(0, b.Width - b.Wanted);
    const int taken = std::min(std::max(0, growth_wanted - std::max(room, 0)), slack);
    for (TRow_Button& b : fitted) {
        const int given = static_cast<int>(static_cast<long long>(std::max(0, b.Width - b.Wanted)) * taken / std::max(slack, 1));
        b.Width -= given;
        room += given;
    }
    const int growth = std::clamp(room, 0, growth_wanted);
    int total = 0;
    for (TRow_Button& b : fitted) {
        const int wants = std::max(0, b.Wanted - b.Width);  // those that gave want nothing
        b.Width += static_cast<int>(static_cast<long long>(wants) * growth / growth_wanted);
        total += b.Width;
    }
    for (int g : gaps) total += g;
    int left = at_right ? last_right - total : first_left;
    for (size_t i = 0; i < fitted.size(); ++i) {
        fitted[i].Left = left;
        left += fitted[i].Width + (i < gaps.size() ? gaps[i] : 0);
    }
    return fitted;
}
