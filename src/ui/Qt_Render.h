// Draws every window as it looks when shown into a folder, one PNG per window.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

class TQt_Program;

// Draws every window as it looks when shown into folder (one PNG per window, named after the window);
// 0 when all were written, else 1.
int Render_Windows(TQt_Program& program, const std::string& folder);
