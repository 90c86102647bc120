// The update window in Qt: the address edits, the options, the search and the wait for the update tool.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Boot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/services/Qt_Busy_Pump.h"
#include "ui/services/Qt_Event_Pump.h"
#include "ui/widgets/Qt_Elided_Label.h"
#include "ui/widgets/Qt_Plain_Label.h"

TQt_Boot::TQt_Boot(TFBoot& logic, TQt_Event_Pump& ping_pump, TQt_Busy_Pump& tool_wait, QWidget* parent)
    : TQt_Address_Dialog(logic, parent), tool_wait_(tool_wait)
{
    Centred_On_Screen = true;
    Bindings.Label(New_Plain_Label(this), logic_.L_IP_Address);
    const auto edits = Address_States();
    for (size_t i = 0; i < E_IP.size(); ++i) {
        E_IP[i] = new QLineEdit(this);
        E_IP[i]->installEventFilter(this);
        Bindings.Edit(E_IP[i], *edits[i]);
    }
    Btn_Search = Bound_Button("search", logic_.Btn_Search, [this] { logic_.Btn_SearchClick(); });
    for (const TControl& dot : logic_.L_Dots) Bindings.Label(New_Plain_Label(this), dot);
    Bindings.Label(New_Plain_Label(this), logic_.L_Update_Option);
    L_Result = new TElided_Label(this);
    QFont bold = L_Result->font();
    bold.setBold(true);
    L_Result->setFont(bold);
    Bindings.Label(L_Result, logic_.L_Result);
    CB_Update_Options = new QComboBox(this);
    CB_Update_Option_Read_Back = new QCheckBox(this);
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Bindings.Combo(CB_Update_Options, logic_.CB_Update_Options);
    Bindings.Check(CB_Update_Option_Read_Back, logic_.CB_Update_Option_Read_Back);
    Btn_Update = Bound_Button("update", logic_.Btn_Update, [this] {
        logic_.Btn_UpdateClick();
        tool_wait_.Finish();
        // The keyboard comes back here when the tool's window closes: to the button the logic chose, once it is
        // enabled again.
        Refresh();
        if (QWidget* w = Bindings.Widget_Of(logic_.Focused)) w->setFocus(Qt::OtherFocusReason);
    });
    Btn_Read = Bound_Button("open", logic_.Btn_Read, [this] {
        logic_.Btn_ReadClick();
        tool_wait_.Finish();
    });
    Btn_New_From_Device = Bound_Button("new", logic_.Btn_New_From_Device, [this] { logic_.Btn_New_From_DeviceClick(); });
    // Keyboard order: the address edits and their search, the options, the buttons.
    QWidget* order[] = {E_IP[0], E_IP[1], E_IP[2], E_IP[3], Btn_Search, CB_Update_Option_Read_Back, CB_Update_Options,
                         Btn_New_From_Device, Btn_Cancel, Btn_Read, Btn_Update};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    ping_pump.Before_Wait = [this] { Refresh(); };
    tool_wait_.Before_Wait = [this] { Refresh(); };
}

std::array<TControl*, 4> TQt_Boot::Address_States() { return {&logic_.E_IP1, &logic_.E_IP2, &logic_.E_IP3, &logic_.E_IP4}; }

void TQt_Boot::Refresh()
{
    if (logic_.Form.Client_Width > 0) Set_Client_Size(logic_.Form, Fixed);
    TQt_Logic_Dialog::Refresh();
    Default_Button = qobject_cast<QAbstractButton*>(Bindings.Widget_Of(logic_.Default_Button));
    QPalette result = L_Result->palette();
    result.setColor(QPalette::WindowText, logic_.Result_Ok ? QColor(0, 0x80, 0) : QColor(0xB0, 0, 0));
    L_Result->setPalette(result);
}
