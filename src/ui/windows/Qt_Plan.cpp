// The commissioning plan window's Qt widgets: the editable table, the progress bars and the timer.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Plan.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>

#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/widgets/Qt_Text.h"

namespace {

constexpr int Tick_Ms = 200;
// The plan's own columns may be edited; the state and the progress are the run's.
constexpr int Editable_Columns = 6;

}  // namespace

TQt_Plan::TQt_Plan(TPlan_Window& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    Centred_On_Screen = true;
    Bindings.Label(New_Plain_Label(this), logic_.L_Interface);
    CB_Interface = new QComboBox(this);
    Bindings.Combo(CB_Interface, logic_.CB_Interface, [this] { logic_.CB_InterfaceChange(); });
    ASG_Plan = new QTableWidget(this);
    ASG_Plan->setColumnCount(static_cast<int>(TPlan_Window::Column_Count));
    ASG_Plan->setSelectionMode(QAbstractItemView::SingleSelection);
    ASG_Plan->horizontalHeader()->setStretchLastSection(true);
    Bindings.Plain(ASG_Plan, logic_.ASG_Plan);
    QObject::connect(ASG_Plan, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (syncing_) return;
        logic_.Cell_Edited(static_cast<size_t>(item->row()), static_cast<size_t>(item->column()), S(item->text()));
        After_Handler();
    });
    L_Status = New_Plain_Label(this);
    Bindings.Label(L_Status, logic_.L_Status, TBindings::TFit::Keep);

    Btn_Open = Bound_Button("open", logic_.Btn_Open, [this] { logic_.Btn_OpenClick(); });
    Btn_Save = Bound_Button("xml", logic_.Btn_Save, [this] { logic_.Btn_SaveClick(); });
    Btn_Fill = Bound_Button("search", logic_.Btn_Fill, [this] { logic_.Btn_FillClick(); });
    Btn_Add = Bound_Button("new", logic_.Btn_Add, [this] { logic_.Btn_AddClick(); });
    Btn_Start = Bound_Button("update", logic_.Btn_Start, [this] { logic_.Btn_StartClick(); });
    Btn_Save_Result = Bound_Button("map", logic_.Btn_Save_Result, [this] { logic_.Btn_Save_ResultClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    for (QAbstractButton* b : {Btn_Open, Btn_Save, Btn_Fill, Btn_Add, Btn_Start, Btn_Save_Result, Btn_Cancel}) Add_Strip_Button(b);
    Default_Button = Btn_Start;

    Timer = new QTimer(this);
    Timer->setInterval(Tick_Ms);
    QObject::connect(Timer, &QTimer::timeout, this, [this] {
        if (!logic_.Busy()) return;
        logic_.Timer_Tick();
        Refresh();
    });
    Timer->start();
    Set_Client_Size(logic_.Form, Resizable);
}

void TQt_Plan::Before_Show() { logic_.FormShow(); }

void TQt_Plan::Refresh()
{
    TQt_Logic_Dialog::Refresh();
    Sync_Plan();
}

void TQt_Plan::Sync_Plan()
{
    syncing_ = true;
    QStringList titles;
    for (const TControl& c : logic_.ASG_Columns) titles << Q(c.Caption);
    ASG_Plan->setHorizontalHeaderLabels(titles);
    const auto cells = logic_.Cells();
    ASG_Plan->setRowCount(static_cast<int>(cells.size()));
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        const auto& line = cells[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(TPlan_Window::Progress_Column); ++c) {
            QTableWidgetItem* item = ASG_Plan->item(r, c);
            if (!item) ASG_Plan->setItem(r, c, item = new QTableWidgetItem);
            if (item->text() != Q(line[static_cast<size_t>(c)])) item->setText(Q(line[static_cast<size_t>(c)]));
            const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | (c < Editable_Columns ? Qt::ItemIsEditable : Qt::NoItemFlags);
            if (item->flags() != flags) item->setFlags(flags);
        }
        const int column = static_cast<int>(TPlan_Window::Progress_Column);
        auto* bar = qobject_cast<QProgressBar*>(ASG_Plan->cellWidget(r, column));
        if (!bar) ASG_Plan->setCellWidget(r, column, bar = new QProgressBar(ASG_Plan));
        const std::string& percent = line[TPlan_Window::Progress_Column];
        bar->setVisible(!percent.empty());
        bar->setValue(percent.empty() ? 0 : std::stoi(percent));
    }
    syncing_ = false;
}
