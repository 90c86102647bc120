// One collapsible panel of a panel group: a header with caption and chevron, and the body of fields.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>

#include <QFrame>

#include "comm/UParGen_Fields.h"

class QLabel;
class QToolButton;

// One collapsible panel of a panel group: a header with its caption and a chevron at the right, and the body
// with the panel's fields below it. The window's logic decides whether it is expanded.
class TQt_ParGen_Panel : public QFrame {
public:
    static constexpr int Header_Height = ParGen_Panel_Header_Height;

    explicit TQt_ParGen_Panel(QWidget* parent);
    QLabel* Caption;
    QToolButton* Chevron;
    QWidget* Body;  // the panel's fields, placed relative to it

    // Expanded, the body of full_height less the header shows; collapsed, the header alone.
    void Show_State(bool expanded, int full_height);
    std::function<void()> On_Chevron;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place_Body();
    QFrame* header_;
    int full_height_ = Header_Height;
};
