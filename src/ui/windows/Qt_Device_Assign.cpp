// The assign window's Qt widgets: address, mask, gateway and name edits bound to the logic, and their keys.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Device_Assign.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

// Binds the edits, labels and buttons for one converter's network settings to the logic. The
// twelve address parts go through the base class's key filter, which lets the logic accept a key
// and move the focus on, while the name edit reports its whole text after a change. The size is
// set last, when the strip buttons are in place.
TQt_Device_Assign::TQt_Device_Assign(TFDevice_Assign& logic, QWidget* parent) : TQt_Address_Dialog(logic, parent)
{
    Centred_On_Screen = true;
    for (TControl* label : {&logic_.L_Mac_Title, &logic_.L_Mac, &logic_.L_IP, &logic_.L_Mask, &logic_.L_Gateway, &logic_.L_Name})
        Bindings.Label(new QLabel(this), *label);
    const std::array<TControl*, 12> states = logic_.Address_Edits();
    // The parts follow the order of Address_Edits(), four to a group: k = 5 is in the second
    // group, the mask, as its second part. Address_Widgets() and Address_States() rely on this
    // same order.
    for (size_t k = 0; k < states.size(); ++k) {
        TControl& state = *states[k];
        QLineEdit* e = E_Parts[k] = new QLineEdit(this);
        // Three characters hold the largest part, 255.
        e->setMaxLength(3);
        e->installEventFilter(this);
        Bindings.Edit(e, state);
    }
    E_Name = new QLineEdit(this);
    Bindings.Edit(E_Name, logic_.E_Name, [this](const TEdit_Change& change) { logic_.E_NameChange(change.Text); });
    CB_Keep = new QCheckBox(this);
    Bindings.Check(CB_Keep, logic_.CB_Keep);
    Btn_From_Configuration = Bound_Button("open", logic_.Btn_From_Configuration, [this] { logic_.Btn_From_ConfigurationClick(); });
    Btn_Reset = Bound_Button("close", logic_.Btn_Reset, [this] { logic_.Btn_ResetClick(); });
    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    for (QAbstractButton* b : {Btn_OK, Btn_Cancel}) Add_Strip_Button(b);
    Default_Button = Btn_OK;
    Set_Client_Size(logic_.Form, Fixed);
}
