// One collapsible panel of a panel group: its header, caption, chevron and body.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_ParGen_Panel.h"

#include "ui/widgets/Qt_Plain_Label.h"
#include <algorithm>

#include <QLabel>
#include <QToolButton>

namespace {
// Places the header strip and body by hand: a resize lays out both, while Show_State sets the
// arrow, shows or hides the body and keeps the full height. A chevron click only calls On_Chevron
// and changes no state here.
constexpr int Caption_Indent = 8;
}

TQt_ParGen_Panel::TQt_ParGen_Panel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    header_ = new QFrame(this);
    header_->setFrameShape(QFrame::StyledPanel);
    header_->setAutoFillBackground(true);
    header_->setBackgroundRole(QPalette::Button);
    Caption = New_Plain_Label(header_);
    QFont bold = Caption->font();
    bold.setBold(true);
    Caption->setFont(bold);
    Chevron = new QToolButton(header_);
    Chevron->setAutoRaise(true);
    Chevron->setArrowType(Qt::UpArrow);
    Body = new QWidget(this);
    connect(Chevron, &QToolButton::clicked, this, [this] {
        if (On_Chevron) On_Chevron();
    });
}

void TQt_ParGen_Panel::Show_State(bool expanded, int full_height)
{
    const Qt::ArrowType arrow = expanded ? Qt::UpArrow : Qt::DownArrow;
    if (Chevron->arrowType() != arrow) Chevron->setArrowType(arrow);
    // isHidden() reads the body's own flag, so the test also holds before the window is shown,
    // when isVisible() would be false.
    if (Body->isHidden() == expanded) Body->setVisible(expanded);
    if (full_height_ == full_height) return;
    full_height_ = full_height;
    Place_Body();
}

void TQt_ParGen_Panel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    header_->setGeometry(0, 0, width(), Header_Height);
    // The caption ends where the square chevron begins, at width() - Header_Height.
    Caption->setGeometry(Caption_Indent, 0, width() - Caption_Indent - Header_Height, Header_Height);
    Chevron->setGeometry(width() - Header_Height, 0, Header_Height, Header_Height);
    Place_Body();
}

// Uses full_height_, not height(), so collapsing leaves the body's size alone; a full height below
// Header_Height gives 0.
void TQt_ParGen_Panel::Place_Body() { Body->setGeometry(0, Header_Height, width(), std::max(0, full_height_ - Header_Height)); }
