#include "ui/windows/Qt_Device_Search.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "ui/services/Qt_Event_Pump.h"
#include "ui/widgets/Qt_Picture_Button.h"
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
    Bindings.Plain(LV_Devices, logic_.LV_Devices);
    L_Status = New_Plain_Label(this);
    Bindings.Label(L_Status, logic_.L_Status, TBindings::TFit::Keep);

    Btn_Search = new TPicture_Button("search", 16, TPicture_Button::With_Caption, this);
    Btn_Flash = new TPicture_Button("flash", 16, TPicture_Button::With_Caption, this);
    Btn_Assign = new TPicture_Button("settings", 16, TPicture_Button::With_Caption, this);
    Bindings.Button(Btn_Search, logic_.Btn_Search, [this] { logic_.Btn_SearchClick(); });
    Bindings.Button(Btn_Flash, logic_.Btn_Flash, [this] { logic_.Btn_FlashClick(); });
    Bindings.Button(Btn_Assign, logic_.Btn_Assign, [this] { logic_.Btn_AssignClick(); });
    Btn_OK = Closing_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Closing_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    for (QAbstractButton* b : {Btn_Search, Btn_Flash, Btn_Assign, Btn_OK, Btn_Cancel}) Add_Strip_Button(b);
    Default_Button = Btn_OK;

    // The rows are the window's own (Sync_Rows); their changes run as every bound control's do.
    connect(LV_Devices, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int row = item ? LV_Devices->indexOfTopLevelItem(item) : -1;
        if (row == logic_.LV_Devices.Item_Index) return;  // a refresh, not the user
        logic_.LV_Devices.Item_Index = row;
        Bindings.Run([this] { logic_.LV_DevicesClick(); });
    });
    connect(LV_Devices, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        logic_.LV_Devices.Item_Index = LV_Devices->indexOfTopLevelItem(item);
        Bindings.Run([this] { logic_.LV_DevicesDblClick(); });
    });
    pump.Before_Wait = [this] { Refresh(); };
    Set_Client_Size(logic_.Form, Fixed);
}

void TQt_Device_Search::Sync_Rows()
{
    QStringList titles, shown;
    for (const TControl& c : logic_.LV_Columns) titles << Q(c.Caption);
    for (int c = 0; c < LV_Devices->columnCount(); ++c) shown << LV_Devices->headerItem()->text(c);
    if (shown != titles) LV_Devices->setHeaderLabels(titles);
    bool same = LV_Devices->topLevelItemCount() == static_cast<int>(logic_.Rows.size());
    for (int r = 0; same && r < LV_Devices->topLevelItemCount(); ++r)
        for (size_t c = 0; same && c < TFDevice_Search::Column_Count; ++c)
            same = LV_Devices->topLevelItem(r)->text(static_cast<int>(c)) == Q(logic_.Rows[static_cast<size_t>(r)][c]);
    if (!same) {
        LV_Devices->clear();
        for (const TFDevice_Search::TRow& row : logic_.Rows) {
            QStringList texts;
            for (const std::string& t : row) texts << Q(t);
            LV_Devices->addTopLevelItem(new QTreeWidgetItem(texts));
        }
        for (int c = 0; c + 1 < static_cast<int>(TFDevice_Search::Column_Count); ++c) LV_Devices->resizeColumnToContents(c);
    }
    const int index = logic_.LV_Devices.Item_Index;
    QTreeWidgetItem* wanted = index >= 0 && index < LV_Devices->topLevelItemCount() ? LV_Devices->topLevelItem(index) : nullptr;
    if (LV_Devices->currentItem() != wanted) LV_Devices->setCurrentItem(wanted);
}

void TQt_Device_Search::Refresh()
{
    TQt_Logic_Dialog::Refresh();
    Sync_Rows();
}

void TQt_Device_Search::Before_Show()
{
    logic_.FormShow();
    CB_Interface->setFocus();
}
