#include "ui/Qt_Dialog_Frame.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

static const QColor Header_Grey(0x80, 0x80, 0x80);

static void Set_Colour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

void Style_Code_Label(QLabel* label)
{
    QFont f = label->font();
    f.setPointSize(20);
    f.setBold(true);
    label->setFont(f);
    Set_Colour(label, Header_Grey);
}

void Style_Desc_Label(QLabel* label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    Set_Colour(label, Header_Grey);
}

static QWidget* Strip(QWidget* parent, int height, QPalette::ColorRole role)
{
    auto* strip = new QWidget(parent);
    strip->setFixedHeight(height);
    strip->setAutoFillBackground(true);
    strip->setBackgroundRole(role);
    return strip;
}

TDialog_Frame::TDialog_Frame(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* title = Strip(this, Title_Height, QPalette::Base);
    L_SW_Code = new QLabel(title);
    L_SW_Code->move(16, 8);
    Style_Code_Label(L_SW_Code);
    L_SW_Desc = new QLabel(title);
    L_SW_Desc->move(16, 42);
    Style_Desc_Label(L_SW_Desc);
    column->addWidget(title);

    Body = new QWidget(this);
    column->addWidget(Body, 1);

    QWidget* bottom = Strip(this, Button_Strip_Height, QPalette::Button);
    buttons_ = new QHBoxLayout(bottom);
    buttons_->setContentsMargins(8, 4, 8, 4);
    buttons_->addStretch(1);
    column->addWidget(bottom);
}

void TDialog_Frame::Add_Button(QAbstractButton* button)
{
    button->setParent(buttons_->parentWidget());
    buttons_->addWidget(button);
}

void TDialog_Frame::Set_Client_Size(int width, int height, TSizing sizing)
{
    if (sizing == Fixed) {
        setFixedSize(width, height);
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
}
