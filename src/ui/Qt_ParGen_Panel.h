#pragma once
#include <functional>

#include <QFrame>

#include "comm/UParGen_Fields.h"

class QLabel;
class QToolButton;

// One collapsible panel of a panel group: a header with its caption and a chevron at the right that collapses
// or expands the body below it.
class TQt_ParGen_Panel : public QFrame {
public:
    static constexpr int Header_Height = ParGen_Panel_Header_Height;

    explicit TQt_ParGen_Panel(QWidget* parent);
    QLabel* Caption;
    QToolButton* Chevron;
    QWidget* Body;  // the panel's fields, placed relative to it

    bool Expanded() const { return expanded_; }
    void Set_Expanded(bool expanded);
    // The height when expanded; collapsed, the panel is its header only.
    void Set_Full_Height(int height) { full_height_ = height; }
    int Shown_Height() const { return expanded_ ? full_height_ : Header_Height; }
    // The chevron was pressed and the panel changed its height.
    std::function<void()> On_Toggle;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* header_;
    bool expanded_ = true;
    int full_height_ = Header_Height;
};
