// The software options window's Qt widgets: the language, connection and settings tabs.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/windows/Qt_Soft_Options.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "ui/widgets/Qt_Link_Label.h"
#include "ui/widgets/Qt_Plain_Label.h"
#include "ui/widgets/Qt_Text.h"

namespace {

// Builds three tabs over the logic's controls: languages with flags and a pager, connection
// options, and settings. User actions call the logic, and Refresh copies its state back into the
// widgets, including the open tab and the flag pictures. The tabs are addressed by index, so the
// order in which the constructor makes them must match the indexes used in Refresh.
constexpr int Flag_Size = 48;
// Slots 1-3 in the left column, 4-6 in the right, top to bottom.
constexpr int Column_Left[2] = {16, 250};
// Slot index k, counted from 0, takes column k / 3 and row k % 3: index 4 lands at left 250, top
// 84.
constexpr int Row_Top[3] = {32, 84, 136};

}  // namespace

TQt_Soft_Options::TQt_Soft_Options(TFSoftOptions& logic, QWidget* parent) : TQt_Logic_Dialog(logic, parent)
{
    PC_Options = new QTabWidget(this);
    // The tabs start 6 pixels below the title strip and end 6 above the button strip of a 373
    // pixel high area, hence the 12.
    PC_Options->setGeometry(8, Title_Height + 6, 493, 373 - Title_Height - Strip_Height - 12);
    Make_Language_Tab();
    Make_Connection_Tab();
    Make_Settings_Tab();
    Btn_OK = Bound_Button("ok", logic_.Btn_OK, [this] { logic_.Btn_OKClick(); });
    Btn_Cancel = Bound_Button("cancel", logic_.Btn_Cancel, [this] { logic_.Btn_CancelClick(); });
    Add_Strip_Button(Btn_OK);
    Add_Strip_Button(Btn_Cancel);
    Default_Button = Btn_OK;

    // Connected after the tabs are added: the first one added becomes current and would emit the
    // signal, writing 0 over the logic's Item_Index.
    connect(PC_Options, &QTabWidget::currentChanged, this, [this](int index) { logic_.PC_Options.Item_Index = index; });
    logic_.On_Async_Change = [this] { Refresh(); };

    Set_Client_Size(logic_.Form, Fixed);
    Refresh();
}

void TQt_Soft_Options::Make_Language_Tab()
{
    auto* page = new QWidget(PC_Options);
    PC_Options->addTab(page, QString());
    L_Sel_Lang = New_Plain_Label(page);
    L_Sel_Lang->move(16, 10);
    Bindings.Label(L_Sel_Lang, logic_.L_Sel_Lang);
    for (int k = 0; k < TFSoftOptions::Slot_Count; ++k) {
        const int left = Column_Left[k / 3], top = Row_Top[k % 3];
        I_L[k] = new TClick_Label(page);
        I_L[k]->setGeometry(left, top, Flag_Size, Flag_Size);
        I_L[k]->setFrameShape(QFrame::Box);
        I_L[k]->setScaledContents(true);
        L_L[k] = new TClick_Label(page);
        // Centres the text beside its flag: a label 16 high in the row at 32 is moved down by (48
        // - 16) / 2 to 48.
        L_L[k]->move(left + Flag_Size + 10, top + (Flag_Size - L_L[k]->sizeHint().height()) / 2);
        // Flag and text act alike. The logic counts slots from 1, the arrays here from 0, hence k
        // + 1.
        for (TClick_Label* clickable : {I_L[k], L_L[k]})
            clickable->On_Click = [this, k] { Bindings.Run([this, k] { logic_.LangClick(k + 1); }); };
        // This binding carries no picture; Refresh_Flags loads it from the file name in
        // Slot_Picture.
        Bindings.Plain(I_L[k], logic_.*Slot_Pictures[k]);
        Bindings.Label(L_L[k], logic_.*Slot_Labels[k]);
        I_L[k]->setFocusPolicy(Qt::StrongFocus);  // every flag a Tab stop; its label stands in where it has none
    }
    constexpr int Pager_Top = 192;
    Btn_Prev = new QPushButton(page);
    Btn_Prev->setGeometry(16, Pager_Top, 90, 26);
    L_Page_Lang = New_Plain_Label(page);
    // The page text runs from 116 to 371, which leaves 10 pixels to the button on either side.
    L_Page_Lang->setGeometry(116, Pager_Top, 255, 26);
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Next = new QPushButton(page);
    Btn_Next->setGeometry(381, Pager_Top, 90, 26);
    // Both pager buttons share one handler, which tells them apart by the control passed to it.
    Bindings.Button(Btn_Prev, logic_.Btn_Prev, [this] { logic_.Btn_NextClick(logic_.Btn_Prev); });
    Bindings.Label(L_Page_Lang, logic_.L_Page_Lang, TBindings::TFit::Keep);
    Bindings.Button(Btn_Next, logic_.Btn_Next, [this] { logic_.Btn_NextClick(logic_.Btn_Next); });
    // Tab takes the slots as the eye reads them, row by row, then the pager.
    QWidget* order[] = {I_L[0], L_L[0], I_L[3], L_L[3], I_L[1], L_L[1], I_L[4],
                        L_L[4], I_L[2], L_L[2], I_L[5], L_L[5], Btn_Prev, Btn_Next};
    // Qt chains the tab order pair by pair, so the pairs must be set from first to last.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void TQt_Soft_Options::Make_Connection_Tab()
{
    auto* page = new QWidget(PC_Options);
    PC_Options->addTab(page, QString());
    CB_En_Con = new QCheckBox(page);
    CB_En_Con->move(16, 16);
    CB_Update = new QCheckBox(page);
    CB_Update->move(40, 44);
    Btn_Check_Update = new QPushButton(page);
    Btn_Check_Update->setGeometry(40, 76, 200, 28);
    LL_Check_Update = new TLink_Label(page);
    LL_Check_Update->setTextFormat(Qt::AutoText);
    LL_Check_Update->move(40, 116);
    Bind_Check(CB_En_Con, logic_.CB_En_Con);
    Bind_Check(CB_Update, logic_.CB_Update);
    Bindings.Button(Btn_Check_Update, logic_.Btn_Check_Update, [this] { logic_.Btn_Check_UpdateClick(); });
    Bindings.Label(LL_Check_Update, logic_.LL_Check_Update);
    LL_Check_Update->On_Link = [this](const std::string& link) { logic_.LL_Check_UpdateLinkClick(link); };
}

void TQt_Soft_Options::Make_Settings_Tab()
{
    auto* page = new QWidget(PC_Options);
    PC_Options->addTab(page, QString());
    CB_Soft_Set_Jump_Table = new QCheckBox(page);
    CB_Soft_Set_Jump_Table->move(16, 16);
    CB_DoubleClick_Auto_Size = new QCheckBox(page);
    CB_DoubleClick_Auto_Size->move(16, 44);
    Bind_Check(CB_Soft_Set_Jump_Table, logic_.CB_Soft_Set_Jump_Table);
    Bind_Check(CB_DoubleClick_Auto_Size, logic_.CB_DoubleClick_Auto_Size);
}

// Every check box of the window runs the same handler: it sets what depends on the boxes.
void TQt_Soft_Options::Bind_Check(QCheckBox* box, TControl& state)
{
    Bindings.Check(box, state, [this] { logic_.CB_En_ConClick(); });
}

// Runs at each refresh, so a picture is loaded again only when its file name differs from the one
// last shown. The remembered names start empty, as does a new label, so a slot without a file
// needs no work at first.
void TQt_Soft_Options::Refresh_Flags()
{
    for (size_t k = 0; k < I_L.size(); ++k) {
        const std::string& file = logic_.Slot_Picture[k];
        if (file == flag_shown_[k]) continue;
        flag_shown_[k] = file;
        I_L[k]->setPixmap(file.empty() ? QPixmap() : QPixmap(Q(file)));
    }
    for (size_t k = 0; k < I_L.size(); ++k) {
        // The flag has no text of its own, so it borrows its label's. The bindings must have
        // refreshed that text before this runs.
        I_L[k]->setAccessibleName(L_L[k]->text());
        // isHidden tells whether the flag itself was hidden. isVisible would also be false while
        // another tab is open or the window is not yet shown, and would make the labels Tab stops
        // by mistake.
        L_L[k]->setFocusPolicy(I_L[k]->isHidden() ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void TQt_Soft_Options::Refresh()
{
    TQt_Logic_Dialog::Refresh();
    PC_Options->setAccessibleName(Q(logic_.Form.Caption));
    // These indexes follow the order of the addTab calls: language, connection, settings.
    for (auto [index, tab] : {std::pair{0, &logic_.TS_Language}, std::pair{1, &logic_.TS_Con_Options},
                              std::pair{2, &logic_.TS_Soft_Settings}})
        Sync_Tab(PC_Options, index, *tab);
    // A change here emits currentChanged, whose handler writes the same index back, so it settles
    // at once.
    if (PC_Options->currentIndex() != logic_.PC_Options.Item_Index) PC_Options->setCurrentIndex(logic_.PC_Options.Item_Index);
    Refresh_Flags();
}
