// The line monitor's Qt widgets bound to its logic, refreshed by a timer while it is shown.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Monitor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/widgets/Qt_Text.h"

namespace {

constexpr int Client_Width = 900, Client_Height = 640, Margin = 8, Grid_Columns = 16;

// The background of a row in each state, in the order of TRow_State.
const QColor State_Colours[] = {
    QColor(0xC8, 0xF0, 0xC8),  // configured, arriving
    QColor(0xFF, 0xE0, 0xA0),  // configured, not seen
    QColor(0xC8, 0xDC, 0xFF),  // arriving, not configured
    QColor(0xFF, 0xC8, 0x96),  // on another port than configured
    QColor(0xE0, 0xE0, 0xE0),  // not offered by the converter
    QColor(0xF0, 0xF0, 0xF0),  // disabled port
};
// The colours of the sentence table's rows in the byte grid and the field table, taken in turn.
const QColor Row_Colours[] = {
    QColor(0xB4, 0xD7, 0xFF), QColor(0xC8, 0xF0, 0xB4), QColor(0xFF, 0xE6, 0xAA), QColor(0xE6, 0xC8, 0xFF),
    QColor(0xAA, 0xF0, 0xE6), QColor(0xFF, 0xC8, 0xDC), QColor(0xDC, 0xDC, 0xAA), QColor(0xC8, 0xE6, 0xF0),
};
const QColor Overlap_Colour(0xFF, 0x78, 0x78);
const QColor Past_Size_Colour(0xB4, 0xB4, 0xB4);

QColor Row_Colour(int row) { return row < 0 ? QColor(Qt::white) : Row_Colours[static_cast<size_t>(row) % std::size(Row_Colours)]; }

QColor Byte_Colour(const TPreview_Byte& b)
{
    if (b.Overlap) return Overlap_Colour;
    if (b.Past_Data_Size) return Past_Size_Colour;
    return Row_Colour(b.Row);
}

// The tree shows titles and rows; only what differs is set, so the user's selection and scrolling stay.
void Show_Tree(QTreeWidget* tree, const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& rows)
{
    const QStringList header = Q_List(titles);
    QStringList shown;
    for (int c = 0; c < tree->columnCount(); ++c) shown << tree->headerItem()->text(c);
    if (shown != header) tree->setHeaderLabels(header);
    const int count = static_cast<int>(rows.size());
    const bool new_rows = tree->topLevelItemCount() != count;
    while (tree->topLevelItemCount() > count) delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
    while (tree->topLevelItemCount() < count) tree->addTopLevelItem(new QTreeWidgetItem());
    for (int r = 0; r < count; ++r) {
        QTreeWidgetItem* item = tree->topLevelItem(r);
        const std::vector<std::string>& cells = rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            if (const QString text = Q(cells[static_cast<size_t>(c)]); item->text(c) != text) item->setText(c, text);
    }
    // Fitted when rows come or go, not at every refresh: a user's widening stays while the counts run.
    if (new_rows)
        for (int c = 0; c + 1 < tree->columnCount(); ++c) tree->resizeColumnToContents(c);
}

void Paint_Row(QTreeWidgetItem* item, const QColor& colour)
{
    for (int c = 0; c < item->columnCount(); ++c)
        if (item->background(c).color() != colour) item->setBackground(c, colour);
}

QComboBox* New_Pick(QWidget* parent)
{
    auto* pick = new QComboBox(parent);  // not editable: only the list's items can be chosen
    pick->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return pick;
}

}  // namespace

TQt_Monitor::TQt_Monitor(TMonitor_Window& logic, QWidget* parent) : TQt_Dialog(parent), logic_(logic)
{
    setSizeGripEnabled(true);
    resize(Client_Width, Client_Height);
    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(Margin, 0, Margin, 0);
    layout->addWidget(Make_Ports(body_));
    layout->addWidget(Make_Buttons(body_));
    Lbl_No_ParGen = New_Plain_Label(body_);
    Lbl_No_ParGen->setWordWrap(true);
    Bindings.Label(Lbl_No_ParGen, logic_.Lbl_No_ParGen, TBindings::TFit::Keep);
    layout->addWidget(Lbl_No_ParGen);
    Lbl_Status = New_Plain_Label(body_);
    Lbl_Status->setWordWrap(true);
    Bindings.Label(Lbl_Status, logic_.Lbl_Status, TBindings::TFit::Keep);
    layout->addWidget(Lbl_Status);
    Tabs = new QTabWidget(body_);
    Tabs->addTab(Make_Lines_Tab(), QString());
    Tabs->addTab(Make_Preview_Tab(), QString());
    layout->addWidget(Tabs, 1);

    Tick_Timer.setInterval(TMonitor_Window::Tick_Ms);
    QObject::connect(&Tick_Timer, &QTimer::timeout, this, [this] { Tick(); });
    // Every way of closing ends in finished: the ports and the timer stop with the window.
    QObject::connect(this, &QDialog::finished, this, [this] {
        Tick_Timer.stop();
        logic_.FormClose();
    });
}

QWidget* TQt_Monitor::Make_Ports(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const TControl* titles[] = {&logic_.Lbl_Device, &logic_.Lbl_Baud, &logic_.Lbl_Parity, &logic_.Lbl_Stop_Bits};
    for (int c = 0; c < static_cast<int>(std::size(titles)); ++c) {
        auto* title = New_Plain_Label(box);
        Bindings.Label(title, *titles[c], TBindings::TFit::Keep);
        grid->addWidget(title, 0, c + 1);
    }
    for (size_t k = 0; k < Ports.size(); ++k) {
        TMonitor_Port_Controls& state = logic_.Ports[k];
        TPort_Widgets& p = Ports[k];
        p.Name = New_Plain_Label(box);
        p.Device = New_Pick(box);
        p.Device->setMinimumWidth(260);
        p.Baud = New_Pick(box);
        p.Parity = New_Pick(box);
        p.Stop_Bits = New_Pick(box);
        Bindings.Label(p.Name, state.Lbl_Port, TBindings::TFit::Keep);
        Bindings.Combo(p.Device, state.Cmb_Device);
        Bindings.Combo(p.Baud, state.Cmb_Baud);
        Bindings.Combo(p.Parity, state.Cmb_Parity);
        Bindings.Combo(p.Stop_Bits, state.Cmb_Stop_Bits);
        const int row = static_cast<int>(k) + 1;
        QWidget* cells[] = {p.Name, p.Device, p.Baud, p.Parity, p.Stop_Bits};
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) grid->addWidget(cells[c], row, c);
    }
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* TQt_Monitor::Make_Buttons(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    struct TButton {
        QAbstractButton* TQt_Monitor::* Widget;
        TControl TMonitor_Window::* State;
        void (TMonitor_Window::*Click)();
    };
    static constexpr TButton Buttons[] = {
        {&TQt_Monitor::Btn_Start, &TMonitor_Window::Btn_Start, &TMonitor_Window::Btn_StartClick},
        {&TQt_Monitor::Btn_Stop, &TMonitor_Window::Btn_Stop, &TMonitor_Window::Btn_StopClick},
        {&TQt_Monitor::Btn_Record, &TMonitor_Window::Btn_Record, &TMonitor_Window::Btn_RecordClick},
        {&TQt_Monitor::Btn_Play, &TMonitor_Window::Btn_Play, &TMonitor_Window::Btn_PlayClick},
        {&TQt_Monitor::Btn_Add, &TMonitor_Window::Btn_Add, &TMonitor_Window::Btn_AddClick},
    };
    for (const TButton& b : Buttons) {
        auto* button = new QPushButton(box);
        button->setAutoDefault(false);
        this->*b.Widget = button;
        Bindings.Button(button, logic_.*b.State, [this, click = b.Click] { (logic_.*click)(); });
        row->addWidget(button);
        if (b.Widget == &TQt_Monitor::Btn_Play) {
            Chk_Realtime = new QCheckBox(box);
            Bindings.Check(Chk_Realtime, logic_.Chk_Realtime);
            row->addWidget(Chk_Realtime);
        }
    }
    // Pressed while recording.
    Btn_Record->setCheckable(true);
    row->addStretch(1);
    return box;
}

QWidget* TQt_Monitor::Make_Lines_Tab()
{
    auto* split = new QSplitter(Qt::Vertical);
    Lines = new QTreeWidget(split);
    Lines->setRootIsDecorated(false);
    Lines->setUniformRowHeights(true);
    Lines->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(Lines, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        Bindings.Run([this, row = item ? Lines->indexOfTopLevelItem(item) : -1] { logic_.Select_Row(row); });
    });
    auto* below = new QWidget(split);
    auto* layout = new QVBoxLayout(below);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = New_Plain_Label(below);
    Bindings.Label(title, logic_.Lbl_Lines, TBindings::TFit::Keep);
    layout->addWidget(title);
    Last_Lines = new QListWidget(below);
    QFont fixed = Last_Lines->font();
    fixed.setFamily(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::Monospace);
    Last_Lines->setFont(fixed);
    layout->addWidget(Last_Lines);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    return split;
}

QWidget* TQt_Monitor::Make_Preview_Tab()
{
    auto* split = new QSplitter(Qt::Vertical);
    Byte_Grid = new QTableWidget(0, Grid_Columns, split);
    Byte_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Byte_Grid->setSelectionMode(QAbstractItemView::NoSelection);
    QStringList columns;
    for (int c = 0; c < Grid_Columns; ++c) columns << QString::number(c);
    Byte_Grid->setHorizontalHeaderLabels(columns);
    Byte_Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Byte_Grid->verticalHeader()->setDefaultSectionSize(20);
    Field_Table = new QTreeWidget(split);
    Field_Table->setRootIsDecorated(false);
    Field_Table->setUniformRowHeights(true);
    return split;
}

void TQt_Monitor::resizeEvent(QResizeEvent* event)
{
    TQt_Dialog::resizeEvent(event);
    body_->setGeometry(0, Title_Height, width(), height() - Title_Height - Strip_Height);
}

void TQt_Monitor::Before_Show()
{
    logic_.FormShow();
    Tick_Timer.start();
}

void TQt_Monitor::Tick()
{
    logic_.Tick();
    Refresh();
}

void TQt_Monitor::Refresh()
{
    Sync_Caption(this, logic_.Form);
    L_SW_Desc->setText(Q(logic_.Form.Caption));
    Bindings.Refresh();
    Sync_Tab(Tabs, 0, logic_.Tab_Lines);
    Sync_Tab(Tabs, 1, logic_.Tab_Preview);
    Btn_Record->setChecked(logic_.Btn_Record.Checked);
    Show_Rows();
    Show_Last_Lines();
    Show_Byte_Grid();
    Show_Fields();
}

void TQt_Monitor::Show_Rows()
{
    std::vector<std::vector<std::string>> rows;
    for (const TMonitor_Row_View& r : logic_.Rows)
        rows.push_back({r.Port, r.Talker, r.Sentence, r.Count, r.Checksum_Errors, r.Malformed, r.Rate, r.Interval,
                        r.State_Text, r.Last_Line});
    const QSignalBlocker quiet(Lines);
    Show_Tree(Lines, logic_.Row_Header, rows);
    for (int r = 0; r < Lines->topLevelItemCount(); ++r)
        Paint_Row(Lines->topLevelItem(r), State_Colours[static_cast<size_t>(logic_.Rows[static_cast<size_t>(r)].State)]);
    const int selected = logic_.Selected_Row;
    QTreeWidgetItem* wanted = selected >= 0 && selected < Lines->topLevelItemCount() ? Lines->topLevelItem(selected) : nullptr;
    if (Lines->currentItem() != wanted) Lines->setCurrentItem(wanted);
}

void TQt_Monitor::Show_Last_Lines()
{
    const QStringList lines = Q_List(logic_.Selected_Lines);
    QStringList shown;
    for (int i = 0; i < Last_Lines->count(); ++i) shown << Last_Lines->item(i)->text();
    if (shown == lines) return;
    Last_Lines->clear();
    Last_Lines->addItems(lines);
    Last_Lines->scrollToBottom();
}

void TQt_Monitor::Show_Byte_Grid()
{
    if (logic_.Byte_Grid == shown_grid_ && Byte_Grid->rowCount() > 0) return;
    shown_grid_ = logic_.Byte_Grid;
    const int bytes = static_cast<int>(shown_grid_.size());
    Byte_Grid->clearContents();
    Byte_Grid->setRowCount((bytes + Grid_Columns - 1) / Grid_Columns);
    QStringList lines;
    for (int r = 0; r < Byte_Grid->rowCount(); ++r) lines << QString::number(r * Grid_Columns);
    Byte_Grid->setVerticalHeaderLabels(lines);
    for (int b = 0; b < bytes; ++b) {
        const TPreview_Byte& cell = shown_grid_[static_cast<size_t>(b)];
        auto* item = new QTableWidgetItem(QString::number(b));
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(Byte_Colour(cell));
        if (cell.Field >= 0 && cell.Field < static_cast<int>(logic_.Field_Table.size())) {
            const TPreview_Field_View& f = logic_.Field_Table[static_cast<size_t>(cell.Field)];
            item->setToolTip(Q(f.Sentence + " " + f.Field + " (" + f.Bytes + ")"));
        }
        Byte_Grid->setItem(b / Grid_Columns, b % Grid_Columns, item);
    }
}

void TQt_Monitor::Show_Fields()
{
    std::vector<std::vector<std::string>> rows;
    for (const TPreview_Field_View& f : logic_.Field_Table) rows.push_back({f.Bytes, f.Sentence, f.Field, f.Kind, f.Raw, f.Note});
    Show_Tree(Field_Table, logic_.Field_Header, rows);
    for (int r = 0; r < Field_Table->topLevelItemCount(); ++r) {
        const TPreview_Field_View& f = logic_.Field_Table[static_cast<size_t>(r)];
        Paint_Row(Field_Table->topLevelItem(r), f.Note.empty() ? Row_Colour(f.Row) : Overlap_Colour);
    }
}
