// The bar of how much of the PROFINET data the sentences fill, with its own fill colour.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Usage_Bar.h"

#include <algorithm>

const QColor TUsage_Bar::Warning(0xD0, 0x30, 0x30);

TUsage_Bar::TUsage_Bar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
}

void TUsage_Bar::Show_Usage(int bytes, int size, bool over, const QString& text)
{
    const int range = std::max(1, size);
    setRange(0, range);
    setValue(std::clamp(bytes, 0, range));
    if (text_ != text) {
        text_ = text;
        update();
    }
    // A style sheet, not the palette: several styles draw the fill in colours of their own.
    const QString fill = (over ? Warning : palette().color(QPalette::Highlight)).name();
    if (fill_ == fill) return;
    fill_ = fill;
    setStyleSheet("QProgressBar::chunk { background-color: " + fill + "; }");
}
