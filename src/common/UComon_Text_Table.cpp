// A box's text with its table as plain lines.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Text_Table.h"

#include <algorithm>

namespace {

// Characters, not bytes: continuation bytes of UTF-8 do not count.
size_t Characters(const std::string& s)
{
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string Text_With_Table(const std::string& text, const TText_Table& table)
{
    std::vector<size_t> widths;
    for (const auto& row : table)
        for (size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            widths[i] = std::max(widths[i], Characters(row[i]));
        }
    std::string out = text + "\n";
    for (const auto& row : table) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line += std::string(widths[i] - Characters(row[i]) + 2, ' ');
        }
        out += line + "\n";
    }
    return out;
}
