// The button with one of the program's pictures: its caption, keys, painting and tooltip.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Picture_Button.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolTip>

#include "ui/widgets/Qt_Icons.h"

namespace {
constexpr int Margins = 16;  // the frame and the gap between picture and caption
}

TPicture_Button::TPicture_Button(const QString& icon_name, int icon_size, TStyle style, QWidget* parent)
    : QToolButton(parent)
{
    setIcon(QIcon(Ui_Picture(icon_name, icon_size)));
    setIconSize(QSize(icon_size, icon_size));
    setToolButtonStyle(style == Picture_Only ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::TabFocus);
}

int TPicture_Button::Caption_Room() const { return width() - iconSize().width() - Margins; }

QString TPicture_Button::Shown_Caption() const
{
    if (toolButtonStyle() == Qt::ToolButtonIconOnly) return QString();
    return fontMetrics().elidedText(text(), Qt::ElideRight, Caption_Room());
}

void TPicture_Button::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

// The picture always shows; a caption too long for the rest of the button is cut short with "...".
void TPicture_Button::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = Shown_Caption();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// Where the caption is cut short, the hint begins with the whole caption.
bool TPicture_Button::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && Shown_Caption() != text()) {
        const QString hint = toolTip().isEmpty() ? text() : text() + "\n" + toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, this);
        return true;
    }
    return QToolButton::event(event);
}
