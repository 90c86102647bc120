// The search window's Qt widgets: the interface choice and the list of converters that answered.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "device/UDevice_Search.h"
#include "ui/windows/Qt_Window.h"

class QComboBox;
class QLabel;
class QTreeWidget;
class TQt_Event_Pump;

// The converters that answered a search, with the interface choice above them. While the answers are
// awaited the window keeps working, its controls disabled.
class TQt_Device_Search : public TQt_Logic_Dialog<TFDevice_Search> {
public:
    TQt_Device_Search(TFDevice_Search& logic, TQt_Event_Pump& pump, QWidget* parent = nullptr);

    QComboBox* CB_Interface;
    QTreeWidget* LV_Devices;
    QLabel* L_Status;
    QAbstractButton* Btn_Search;
    QAbstractButton* Btn_Flash;
    QAbstractButton* Btn_Assign;
    QAbstractButton* Btn_Plan;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    void Before_Show() override;

private:
    TTable_Texts Table_Texts() const;
};
