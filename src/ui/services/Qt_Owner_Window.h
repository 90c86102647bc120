// The window a box or dialog opened by the logic belongs to, so that it comes up centred on it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QApplication>
#include <QWidget>

// The active window; while another program's window (the update tool's) has the focus, the top modal window
// of this program, which the user is working in, rather than none, which would centre on the screen.
inline QWidget* Owner_Window(QWidget* parent = nullptr)
{
    if (parent) return parent;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return QApplication::activeModalWidget();
}
