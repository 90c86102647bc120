#include "ui/widgets/Qt_Picture_Button.h"

#include "ui/widgets/Qt_Icons.h"

TPicture_Button::TPicture_Button(const QString& icon_name, int icon_size, TStyle style, QWidget* parent)
    : QToolButton(parent), style_(style)
{
    setIcon(QIcon(Ui_Picture(icon_name, icon_size)));
    setIconSize(QSize(icon_size, icon_size));
    setToolButtonStyle(style == Picture_Only ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::StrongFocus);
}

void TPicture_Button::Fit_Caption()
{
    if (style_ == Picture_Only) return;
    constexpr int Margins = 16;
    const int needed = iconSize().width() + fontMetrics().horizontalAdvance(text()) + Margins;
    setToolButtonStyle(needed > width() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
}
