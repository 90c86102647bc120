// A box's text with its table as plain lines, for the places that show no grid (a terminal).
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "common/UComon_Ui.h"

// The text, then one line per row, each cell padded to its column's widest (in characters) and two blanks
// between columns; every line ends with "\n".
std::string Text_With_Table(const std::string& text, const TText_Table& table);
