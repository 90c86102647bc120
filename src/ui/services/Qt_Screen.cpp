// Placing windows: in the middle of the screen or of the owner, the title bar kept on the screen.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Screen.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

const QWidget* Owner_Of(const QWidget* window)
{
    return window->parentWidget() ? window->parentWidget()->window() : window;
}

// The client area is what is placed, never the frame: the frame's size is known only once the window manager
// has shown the window, so placing the frame would put a window elsewhere at its first showing than at the
// next. The frame's part above the client, once known, keeps the title bar on the screen.
QMargins Frame_Of(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void Centre_Client(QWidget* window, const QRect& around, const QRect& area)
{
    const QMargins frame = Frame_Of(window);
    QRect client(QPoint(), window->size());
    client.moveCenter(around.center());
    const int left = std::max(client.left(), area.left() + frame.left());
    const int top = std::max(client.top(), area.top() + frame.top());
    // Whether shown before or not, the window takes this place and not one that the system remembered.
    window->setGeometry(QRect(QPoint(left, top), window->size()));
}

}  // namespace

void Centre_On_Screen(QWidget* window)
{
    const QScreen* screen = Owner_Of(window)->screen();
    if (!screen) return;
    Centre_Client(window, screen->availableGeometry(), screen->availableGeometry());
}

void Centre_Over_Owner(QWidget* window)
{
    const QWidget* owner = Owner_Of(window);
    const QScreen* screen = owner->screen();
    if (!screen) return;
    const QRect around = owner == window ? screen->availableGeometry() : owner->geometry();
    Centre_Client(window, around, screen->availableGeometry());
}

void Place_At_Top_Of_Screen(QWidget* window)
{
    const QScreen* screen = Owner_Of(window)->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int left = area.left() + (area.width() - window->width()) / 2;
    window->setGeometry(QRect(QPoint(std::max(left, area.left()), area.top() + Frame_Of(window).top()), window->size()));
}
