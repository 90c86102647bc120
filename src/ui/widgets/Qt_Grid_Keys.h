// The keys a grid view and its cell editors handle themselves: Enter, and Ctrl+Tab out of the table.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>

#include <QKeyEvent>

bool Is_Enter(int key);
// Ctrl+Tab and Ctrl+Shift+Tab leave a table, as Qt's tables have it; plain Tab walks its cells. True: forwards.
std::optional<bool> Leaves_Forwards(const QKeyEvent* event);
