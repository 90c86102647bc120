// The label that leaves out the middle of a line too long for it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Elided_Label.h"

#include <QPainter>
#include <QStyle>

TElided_Label::TElided_Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QString TElided_Label::Shown_Text() const
{
    QStringList lines = text().split('\n');
    for (QString& line : lines) line = fontMetrics().elidedText(line, Qt::ElideMiddle, contentsRect().width());
    return lines.join('\n');
}

void TElided_Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), Shown_Text(),
                          foregroundRole());
}
