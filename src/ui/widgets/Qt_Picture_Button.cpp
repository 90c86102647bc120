// The button with one of the program's pictures: its caption, keys, painting and tooltip.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Picture_Button.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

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

int TPicture_Button::Wanted_Width() const
{
    if (toolButtonStyle() == Qt::ToolButtonIconOnly || text().isEmpty()) return width();
    return iconSize().width() + Margins + fontMetrics().horizontalAdvance(text()) + 1;
}

// The caption on two lines, broken at the blank that leaves the longer line shortest; empty when no break
// makes both lines fit.
QString TPicture_Button::Two_Lines() const
{
    const QFontMetrics metrics = fontMetrics();
    const QString caption = text();
    QString best;
    int best_width = Caption_Room() + 1;
    for (qsizetype at = caption.indexOf(' '); at > 0; at = caption.indexOf(' ', at + 1)) {
        const QString first = caption.left(at), second = caption.mid(at + 1);
        const int width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < best_width) {
            best_width = width;
            best = first + '\n' + second;
        }
    }
    return best;
}

QString TPicture_Button::Shown_Caption() const
{
    if (toolButtonStyle() == Qt::ToolButtonIconOnly) return QString();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text()) <= Caption_Room()) return text();
    if (2 * metrics.lineSpacing() <= height())
        if (const QString wrapped = Two_Lines(); !wrapped.isEmpty()) return wrapped;
    return metrics.elidedText(text(), Qt::ElideRight, Caption_Room());
}

bool TPicture_Button::Cut_Short() const
{
    return toolButtonStyle() != Qt::ToolButtonIconOnly && QString(Shown_Caption()).replace('\n', ' ') != text();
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

// The picture always shows; a caption too long for the rest of the button goes on two lines where the button
// is tall enough, else it is cut short with "...".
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
    if (event->type() == QEvent::ToolTip && Cut_Short()) {
        const QString hint = toolTip().isEmpty() ? text() : text() + "\n" + toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, this);
        return true;
    }
    return QToolButton::event(event);
}
