// The update window's Qt widgets, Ethernet mode: the address, the update options and the result line.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>

#include "device/UBoot.h"
#include "ui/windows/Qt_Address_Dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TElided_Label;
class TQt_Busy_Pump;
class TQt_Event_Pump;

// The update window, Ethernet mode. Both waits of an update show the window's state first (Btn_Update
// disabled); during the device check the window keeps working, during the tool's run the busy indicator
// stands in front of it.
class TQt_Boot : public TQt_Address_Dialog<TFBoot, 4> {
public:
    TQt_Boot(TFBoot& logic, TQt_Event_Pump& ping_pump, TQt_Busy_Pump& tool_wait, QWidget* parent = nullptr);
    void Refresh() override;

    std::array<QLineEdit*, 4> E_IP;  // E_IP1 .. E_IP4
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QAbstractButton* Btn_Cancel;
    QAbstractButton* Btn_Update;
    QAbstractButton* Btn_Search;
    QAbstractButton* Btn_Read;
    QAbstractButton* Btn_New_From_Device;
    TElided_Label* L_Result;

protected:
    std::array<QLineEdit*, 4> Address_Widgets() override { return E_IP; }
    std::array<TControl*, 4> Address_States() override;

private:
    TQt_Busy_Pump& tool_wait_;
};
