// The communication settings window's Qt widgets: five collapsible panels in a scrolling group.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "comm/UParGen_Window.h"
#include "ui/windows/Qt_Window.h"

class QKeyEvent;
class QScrollArea;
class QWheelEvent;
class TQt_ParGen_Panel;

// The communication settings window: five collapsible panels in a scrolling group between the title strip and
// the OK/Cancel strip.
class TQt_ParGen : public TQt_Logic_Dialog<TFParGen> {
public:
    explicit TQt_ParGen(TFParGen& logic, QWidget* parent = nullptr);
    void Refresh() override;

    QScrollArea* Panel_Group;
    std::array<TQt_ParGen_Panel*, ParGen_Panel_Count> Panels;
    std::vector<QWidget*> Fields;  // the widget of each control, in the order of the logic's Controls
    QWidget* Field(std::string_view name) const;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;
    // Escape and the close box close through the logic, which may ask first.
    void reject() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Make_Field(int control, QWidget* body);
    void Place_Panels();
    void Order_Tabs();
    bool Dot_Key(int control, const QKeyEvent* event);
    bool Wheel(const QWheelEvent* event);
    void Move_Into_Screen();

    int wheel_rest_ = 0;  // the part of a notch that fine-grained wheels have turned so far
};
