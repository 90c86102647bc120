// The keys a grid view and its cell editors handle themselves: Enter, and Ctrl+Tab out of the table.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Grid_Keys.h"

bool Is_Enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

std::optional<bool> Leaves_Forwards(const QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return std::nullopt;
    if (event->key() == Qt::Key_Backtab) return false;
    if (event->key() == Qt::Key_Tab) return !(event->modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}
