// The assign window's Qt widgets: the address, mask, gateway and name of station for one converter.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>

#include "device/UDevice_Assign.h"
#include "ui/windows/Qt_Address_Dialog.h"

class QCheckBox;
class QLineEdit;

// The address, mask, gateway and name of station to give one converter of the list, or its reset.
class TQt_Device_Assign : public TQt_Address_Dialog<TFDevice_Assign, 12> {
public:
    TQt_Device_Assign(TFDevice_Assign& logic, QWidget* parent = nullptr);

    std::array<QLineEdit*, 12> E_Parts;  // address, mask, gateway: four each
    QLineEdit* E_Name;
    QCheckBox* CB_Keep;
    QAbstractButton* Btn_From_Configuration;
    QAbstractButton* Btn_Reset;
    QAbstractButton* Btn_OK;
    QAbstractButton* Btn_Cancel;

protected:
    std::array<QLineEdit*, 12> Address_Widgets() override { return E_Parts; }
    std::array<TControl*, 12> Address_States() override { return logic_.Address_Edits(); }
};
