// The software options window: language, internet connection and update check, table preferences.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Build_Settings.h"
#include "common/UComon_Ui.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"
#include "language/ULanguage_Change.h"
#include "language/UVersion_Check.h"

// The software options window: language, internet connection and update check, table preferences.
// It reloads the text table when the user picks a language, so it holds the table by non-const reference.
class TFSoftOptions {
public:
    static constexpr int Slot_Count = 6;
    // Pages of PC_Options, as PC_Options.Item_Index.
    enum TTab { Tab_Language = 0, Tab_Con_Options = 1, Tab_Soft_Settings = 2 };

    TFSoftOptions(TWorkspace& ws, TLang_Strings& strings, IMessage_Box& message_box, IBrowser& browser,
                  IHttp_Get& http, const TLanguage_Windows& windows,
                  std::string maker_host = Build_Settings::Maker_Host);

    TForm Form;
    TControl L_SW_Code, L_SW_Desc, PC_Options, TS_Language, TS_Con_Options, TS_Soft_Settings;
    TControl L_Sel_Lang, L_Page_Lang, Btn_Prev, Btn_Next;
    TControl I_L1, I_L2, I_L3, I_L4, I_L5, I_L6;  // slots 1-3 left column, 4-6 right, top to bottom
    TControl L_L1, L_L2, L_L3, L_L4, L_L5, L_L6;
    std::array<std::string, Slot_Count> Slot_Picture;  // file shown by I_Lk; empty when the picture is hidden
    TControl CB_En_Con, CB_Update, Btn_Check_Update, LL_Check_Update;  // LL_: caption is an HTML anchor or text
    TControl CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size;
    TControl Btn_OK, Btn_Cancel;
    TModal_Result Modal_Result = TModal_Result::None;

    int Show_Page = 1;
    std::vector<std::string> SL_Languages;
    std::string Language_In_Use;

    // Set by the main window: switches its update timer on OK (true when both internet options are on).
    std::function<void(bool enabled)> Set_Update_Timer;
    // Set by the binding: runs after an answer of the version check has changed the controls.
    std::function<void()> On_Async_Change;

    void FormCreate();
    void FormShow();
    void Set_Lang();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Update_CheckBox();

    // Handlers. The binding sets a check box's Checked before calling CB_En_ConClick.
    void Btn_NextClick(const TControl& Sender);  // Btn_Prev or Btn_Next
    void LangClick(int slot);                    // slot 1..6, picture or label
    void CB_En_ConClick();                       // any of the four check boxes
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const std::string& link);
    void Btn_OKClick();
    // Cancel, Escape and the close box: a language picked in this showing is undone.
    void Btn_CancelClick();

    // Asks the update server; done runs when the answer is in.
    void Check_Version(std::function<void(const TVersion_Answer&)> done);
    const std::string& Maker_Host() const { return host_; }

private:
    TWorkspace& ws_;
    TLang_Strings& strings_;
    IMessage_Box& message_box_;
    IBrowser& browser_;
    IHttp_Get& http_;
    const TLanguage_Windows& windows_;
    std::string host_;
    unsigned showing_ = 0;  // an answer that arrives after the window was shown again is dropped

    int Page_Count() const;
    std::optional<std::string> Slot_Language(int page, int slot) const;  // nullopt: no language there
    void Show_Slot(int slot, const std::string& name);
};

// The six language slots: the picture and the label of each, slots 1-3 in the left column, 4-6 in the right.
using TSoft_Options_Member = TControl TFSoftOptions::*;
inline constexpr TSoft_Options_Member Slot_Pictures[TFSoftOptions::Slot_Count] = {
    &TFSoftOptions::I_L1, &TFSoftOptions::I_L2, &TFSoftOptions::I_L3,
    &TFSoftOptions::I_L4, &TFSoftOptions::I_L5, &TFSoftOptions::I_L6};
inline constexpr TSoft_Options_Member Slot_Labels[TFSoftOptions::Slot_Count] = {
    &TFSoftOptions::L_L1, &TFSoftOptions::L_L2, &TFSoftOptions::L_L3,
    &TFSoftOptions::L_L4, &TFSoftOptions::L_L5, &TFSoftOptions::L_L6};
