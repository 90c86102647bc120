// The search window's Qt widgets: the interface choice, the list of converters found and its buttons.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Device_Search.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "ui/services/Qt_Event_Pump.h"
#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/widgets/Qt_Text.h"

TQt_Device_Search::TQt_Device_Search(TFDevice_Search& logic, TQt_Event_Pump& pump, QWidget* parent)
    : TQt_Logic_Dialog(logic, parent)
{
    Centred_On_Screen = true;
    Bindings.Label(New_Plain_Label(this), logic_.L_Interface);
    CB_Interface = new QComboBox(this);
    Bindings.Combo(CB_Interface, logic_.CB_Interface, [this] { logic_.CB_InterfaceChange(); });
    LV_Devices = new QTreeWidget(this);
    LV_Devices->setRootIsDecorated(false);
    LV_Devices->setColumnCount(static_cast<int>(TFDevice_Search::Column_Count));
    LV_Devices->setSelectionMode(QAbstractItemView::SingleSelection);
    LV_Devices->header()->setStretchLastSection(true);
    Bindings.Table(LV_Devices, logic_.LV_Devices, [this] { return Table_Texts(); }, [this] { logic_.LV_DevicesClick(); },
                   [this] { logic_.LV_DevicesDblClick(); });
    L_Status = New_Plain_Label(this);
    Bindings.Label(L_Status, logic_.L_Status, TBindings::TFit::Keep);

    Btn_Search = Bound_Button("search", logic_.Btn_Search, [this] { logic_.Btn_SearchClick(); });
    Btn_Flash = Bound_Button("flash", logic_.Btn_Flash, [this] { logic_.Btn_FlashClick(); });
    Btn_Assign = Bound_Button("settings", logic_.Btn_Assign, [this] { logic_.Btn_AssignClick(); });
    Btn_Plan = Bound_Button("sentences", logic_.Btn_Plan, [this] { logic_.Btn_PlanClick(); });
    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    for (QAbstractButton* b : {Btn_Search, Btn_Flash, Btn_Assign, Btn_Plan, Btn_OK, Btn_Cancel}) Add_Strip_Button(b);
    Default_Button = Btn_OK;

    pump.Before_Wait = [this] { Refresh(); };
    Set_Client_Size(logic_.Form, Fixed);
}

TTable_Texts TQt_Device_Search::Table_Texts() const
{
    TTable_Texts texts;
    for (const TControl& c : logic_.LV_Columns) texts.Titles.push_back(c.Caption);
    for (const TFDevice_Search::TRow& row : logic_.Rows) texts.Rows.emplace_back(row.begin(), row.end());
    return texts;
}

void TQt_Device_Search::Before_Show()
{
    logic_.FormShow();
    CB_Interface->setFocus();
}
