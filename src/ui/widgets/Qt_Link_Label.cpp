// Labels that report clicks: on an HTML anchor, or on the whole label from mouse and keyboard.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Link_Label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ui/widgets/Qt_Text.h"

TLink_Label::TLink_Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (On_Link) On_Link(S(link));
    });
}

TClick_Label::TClick_Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);  // the names of language files, among others
    setCursor(Qt::PointingHandCursor);
}

void TClick_Label::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();  // Enter picks this, not the window's default button
        if (On_Click) On_Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TClick_Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TClick_Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && On_Click) On_Click();
}
