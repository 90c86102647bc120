// The frame every dialog shares: the grey title strip, the bottom button strip and their layout.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Dialog_Frame.h"

#include "ui/widgets/Qt_Button_Rows.h"
#include "ui/widgets/Qt_Plain_Label.h"
#include <QAbstractButton>
#include <QFrame>
#include <QLabel>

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

void Style_Grey_Label(QLabel* label, bool bold)
{
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
    Set_Colour(label, Header_Grey);
}

void Style_Desc_Label(QLabel* label) { Style_Grey_Label(label, true); }

static QWidget* Strip(QWidget* parent, QPalette::ColorRole role)
{
    auto* strip = new QFrame(parent);
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setAutoFillBackground(true);
    strip->setBackgroundRole(role);
    return strip;
}

TDialog_Frame::TDialog_Frame(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Made first, so every control made later lies above the strips.
    title_ = Strip(this, QPalette::Base);
    bottom_ = Strip(this, QPalette::Button);
    L_SW_Code = New_Plain_Label(this);
    L_SW_Code->move(16, 8);
    Style_Code_Label(L_SW_Code);
    L_SW_Desc = New_Plain_Label(this);
    L_SW_Desc->move(16, 42);
    Style_Desc_Label(L_SW_Desc);
}

void TDialog_Frame::Add_Strip_Button(QAbstractButton* button)
{
    button->setParent(this);
    strip_buttons_.push_back(button);
    Lay_Out_Strips();
}

void TDialog_Frame::Set_Client_Size(const TForm& form, TSizing sizing)
{
    if (sizing == Fixed) {
        setFixedSize(form.Client_Width, form.Client_Height);
    } else {
        setMinimumSize(form.Client_Width / 2, form.Client_Height / 2);
        resize(form.Client_Width, form.Client_Height);
    }
    Lay_Out_Strips();
}

void TDialog_Frame::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Lay_Out_Strips();
}

void TDialog_Frame::Lay_Out_Strips()
{
    title_->setGeometry(0, 0, width(), Title_Height);
    bottom_->setGeometry(0, height() - Strip_Height, width(), Strip_Height);
    const auto places = Strip_Places(width(), height(), strip_buttons_.size(), TStrip_End::Right);
    for (size_t i = 0; i < places.size(); ++i)
        strip_buttons_[i]->setGeometry(places[i].Left, places[i].Top, places[i].Width, places[i].Height);
    Fit_Button_Captions(this);
}
