// The sentence access window's Qt widgets: the table, its row buttons and the data usage bar.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Set_Access.h"

#include <QPushButton>

#include "ui/widgets/Qt_Grid_View.h"
#include "ui/widgets/Qt_Text.h"

namespace {

constexpr int Margin = 8;
constexpr int Usage_Left = 430, Usage_Top = 22, Usage_Height = 24;
constexpr int Monitor_Button_Width = 86;

using TSet_Access = TFNMEA_0183_Set_Access;
struct TRow_Button {
    QAbstractButton* TQt_Set_Access::* Widget;
    TControl TSet_Access::* State;
    void (TSet_Access::*Click)();
};
constexpr TRow_Button Row_Buttons[] = {
    {&TQt_Set_Access::Btn_DelRow, &TSet_Access::Btn_DelRow, &TSet_Access::Btn_DelRowClick},
    {&TQt_Set_Access::Btn_InsRow, &TSet_Access::Btn_InsRow, &TSet_Access::Btn_InsRowClick},
    {&TQt_Set_Access::Btn_CopyRow, &TSet_Access::Btn_CopyRow, &TSet_Access::Btn_CopyRowClick},
    {&TQt_Set_Access::Btn_PasteRow, &TSet_Access::Btn_PasteRow, &TSet_Access::Btn_PasteRowClick},
    {&TQt_Set_Access::Btn_Monitor, &TSet_Access::Btn_Monitor, &TSet_Access::Btn_MonitorClick},
};

}  // namespace

TQt_Set_Access::TQt_Set_Access(TFNMEA_0183_Set_Access& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    Set_Client_Size(logic_.Form, Fixed);
    const int width = logic_.Form.Client_Width, height = logic_.Form.Client_Height;

    L_Usage = new TUsage_Bar(this);
    L_Usage->setGeometry(Usage_Left, Usage_Top, width - Margin - Usage_Left, Usage_Height);

    sga = new TQt_Grid_View(logic_.sga, this);
    const int table_top = Title_Height + Margin;
    sga->setGeometry(Margin, table_top, width - 2 * Margin, height - Strip_Height - Margin - table_top);
    sga->Hint_Of = [this](int row, int col) { return logic_.sgaGridHint(row, col); };
    sga->On_Key = [this](int key) { return logic_.sgaKeyPress(key); };
    sga->On_Dbl_Click = [this](int row, int col) { logic_.sgaDblClickCell(row, col); };
    sga->On_Edited = [this](int col, int row) { Bindings.Run([this, col, row] { logic_.sgaCellEdited(col, row); }); };

    Make_Row_Buttons();
    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Add_Strip_Button(Btn_OK);
    Add_Strip_Button(Btn_Cancel);
    Default_Button = Btn_OK;
    Bindings.Plain(L_Usage, logic_.L_Usage);
    Refresh();
}

void TQt_Set_Access::Make_Row_Buttons()
{
    // The monitor's button is narrower, so the row of five leaves OK and Cancel their gap in the fixed width.
    std::vector<int> widths(std::size(Row_Buttons) - 1, Button_Strip::Button_Width);
    widths.push_back(Monitor_Button_Width);
    const auto places = Strip_Places(logic_.Form.Client_Width, logic_.Form.Client_Height, widths, TStrip_End::Left);
    for (size_t i = 0; i < places.size(); ++i) {
        const TRow_Button& b = Row_Buttons[i];
        auto* button = new QPushButton(this);
        // Enter belongs to the table, never to a row button.
        button->setAutoDefault(false);
        button->setGeometry(places[i].Left, places[i].Top, places[i].Width, places[i].Height);
        this->*b.Widget = button;
        Bindings.Button(button, logic_.*b.State, [this, click = b.Click] { (logic_.*click)(); });
    }
}

void TQt_Set_Access::Refresh()
{
    TQt_Logic_Dialog::Refresh();
    sga->setAccessibleName(Q(logic_.L_SW_Desc.Caption));
    const TUsage usage = logic_.Usage();
    L_Usage->Show_Usage(usage.Bytes, usage.Size, usage.Over, Q(logic_.L_Usage.Caption));
}

void TQt_Set_Access::Before_Show()
{
    logic_.FormShow();
    sga->setFocus();
}
