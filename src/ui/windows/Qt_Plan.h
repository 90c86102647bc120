// The commissioning plan window's Qt widgets: the interface choice, the plan as an editable table with a
// state and a progress bar per row, and its buttons.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "device/Plan_Window.h"
#include "ui/windows/Qt_Window.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QTimer;

// The window stays responsive while the devices work: a timer asks the logic for their state.
class TQt_Plan : public TQt_Logic_Dialog<TPlan_Window> {
public:
    explicit TQt_Plan(TPlan_Window& logic, QWidget* parent = nullptr);
    void Refresh() override;

    QComboBox* CB_Interface;
    QTableWidget* ASG_Plan;
    QLabel* L_Status;
    QAbstractButton* Btn_Open;
    QAbstractButton* Btn_Save;
    QAbstractButton* Btn_Fill;
    QAbstractButton* Btn_Add;
    QAbstractButton* Btn_Start;
    QAbstractButton* Btn_Save_Result;
    QAbstractButton* Btn_Cancel;
    QTimer* Timer;

protected:
    void Before_Show() override;

private:
    void Sync_Plan();
    bool syncing_ = false;
};
