// The commissioning run's result table: one line per plan row and one per device outside the plan, as CSV,
// JSON and text for the terminal.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "device/Commission.h"

// The header (the plan's mac, name and address columns, then found, assigned, updated, verified, seconds and
// what failed) and the lines, in plan order; then the devices outside the plan.
std::vector<std::vector<std::string>> Result_Lines(const TLang_Strings& Lang_Strings, const TCommission& run);
// The lines as CSV (the --report file and the window's saved result).
std::string Result_Csv(const TLang_Strings& Lang_Strings, const TCommission& run);
// The lines as a JSON array of objects, keys from the header's first line in the file's column names.
std::string Result_Json(const TLang_Strings& Lang_Strings, const TCommission& run);
// The lines as columns padded to their widths, for the terminal.
std::string Result_Table(const TLang_Strings& Lang_Strings, const TCommission& run);
