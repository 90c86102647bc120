// The software options window's logic: its texts, the language pick, the internet and table options.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/USoftOptions.h"

#include <algorithm>
#include <optional>

#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "language/ULanguage_List.h"

namespace {

constexpr std::string_view Lang_Ext = ".lng";
constexpr int Msg_Server_Unreachable = 920;

using TMember = TControl TFSoftOptions::*;

struct TCaption_Text {
    TMember Control;
    int Index;
};
constexpr TCaption_Text Captions[] = {
    {&TFSoftOptions::L_SW_Desc, 301},       {&TFSoftOptions::TS_Language, 302},
    {&TFSoftOptions::TS_Con_Options, 303},  {&TFSoftOptions::L_Sel_Lang, 304},
    {&TFSoftOptions::Btn_Prev, 307},        {&TFSoftOptions::Btn_Next, 308},
    {&TFSoftOptions::CB_En_Con, 309},       {&TFSoftOptions::CB_Update, 310},
    {&TFSoftOptions::Btn_Check_Update, 311}, {&TFSoftOptions::Btn_OK, 312},
    {&TFSoftOptions::Btn_Cancel, 313},      {&TFSoftOptions::TS_Soft_Settings, 319},
    {&TFSoftOptions::CB_Soft_Set_Jump_Table, 320}, {&TFSoftOptions::CB_DoubleClick_Auto_Size, 321},
};

}  // namespace

TFSoftOptions::TFSoftOptions(TWorkspace& ws, TLang_Strings& strings, IMessage_Box& message_box, IBrowser& browser,
                             IHttp_Get& http, const TLanguage_Windows& windows, std::string maker_host)
    : ws_(ws), strings_(strings), message_box_(message_box), browser_(browser), http_(http), windows_(windows),
      host_(std::move(maker_host))
{
}

void TFSoftOptions::FormCreate()
{
    Form.Client_Width = 509;
    Form.Client_Height = 373;
    for (TMember picture : Slot_Pictures) (this->*picture).Width = (this->*picture).Height = 48;
    SL_Languages.clear();
    L_SW_Code.Caption = ws_.SW_Code;
    PC_Options.Item_Index = Tab_Con_Options;
    Set_Lang();
}

void TFSoftOptions::FormShow()
{
    ++showing_;
    Modal_Result = TModal_Result::None;
    Language_In_Use = ws_.Language;
    Create_Lang_List();
    LL_Check_Update.Visible = false;
    PC_Options.Item_Index = Tab_Language;
    CB_En_Con.Checked = ws_.Enable_Internet;
    CB_Update.Checked = ws_.Enable_Update;
    CB_Soft_Set_Jump_Table.Checked = ws_.Enable_Jump_Field_Tables;
    CB_DoubleClick_Auto_Size.Checked = ws_.Double_Click_Auto_Size;
    Update_CheckBox();
}

void TFSoftOptions::Set_Lang()
{
    Form.Caption = strings_[300];
    for (const TCaption_Text& c : Captions) (this->*c.Control).Caption = strings_[c.Index];
    L_Page_Lang.Caption = strings_[305] + "1" + strings_[306] + "1";
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages = List_Language_Files(ws_);
    Show_Page = 1;
    Update_Lang_Page(1);
}

int TFSoftOptions::Page_Count() const { return (static_cast<int>(SL_Languages.size()) + Slot_Count - 1) / Slot_Count; }

std::optional<std::string> TFSoftOptions::Slot_Language(int page, int slot) const
{
    if (page < 1 || slot < 1 || slot > Slot_Count) return std::nullopt;
    const size_t entry = static_cast<size_t>((page - 1) * Slot_Count + slot - 1);
    if (entry >= SL_Languages.size()) return std::nullopt;
    const std::string& file = SL_Languages[entry];
    return file.substr(0, file.size() - Lang_Ext.size());
}

void TFSoftOptions::Show_Slot(int slot, const std::string& name)
{
    TControl& picture = this->*Slot_Pictures[slot - 1];
    (this->*Slot_Labels[slot - 1]).Caption = name;
    std::string& file = Slot_Picture[static_cast<size_t>(slot - 1)];
    file = Language_Asset(ws_, name + ".bmp");
    if (file.empty()) file = Language_Asset(ws_, "DefaultFlag.bmp");
    picture.Visible = !file.empty();
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    const int count = static_cast<int>(SL_Languages.size());
    const int pages = Page_Count();
    L_Sel_Lang.Caption = strings_[304] + Language_In_Use;
    L_Page_Lang.Caption = strings_[305] + std::to_string(Num_Page) + strings_[306] + std::to_string(pages);
    Btn_Prev.Visible = Num_Page != 1;
    Btn_Next.Visible = Num_Page != pages;
    const int shown = std::min(Slot_Count, count - (Num_Page - 1) * Slot_Count);
    for (int k = 1; k <= Slot_Count; ++k) {
        const bool visible = k <= shown;
        (this->*Slot_Pictures[k - 1]).Visible = visible;
        (this->*Slot_Labels[k - 1]).Visible = visible;
        Slot_Picture[static_cast<size_t>(k - 1)].clear();
        if (visible) Show_Slot(k, *Slot_Language(Num_Page, k));
    }
}

void TFSoftOptions::Update_CheckBox()
{
    CB_Update.Enabled = CB_En_Con.Checked;
    Btn_Check_Update.Enabled = CB_Update.Enabled && CB_Update.Checked;
}

void TFSoftOptions::Btn_NextClick(const TControl& Sender)
{
    if (&Sender == &Btn_Next && Page_Count() >= Show_Page + 1) ++Show_Page;
    if (&Sender == &Btn_Prev && Show_Page >= 2) --Show_Page;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int slot)
{
    const std::optional<std::string> picked = Slot_Language(Show_Page, slot);
    if (!picked) return;
    const std::string& name = *picked;
    // The language in use is no change: nothing to ask.
    if (name == Language_In_Use) return;
    const std::string question = strings_[316] + Language_In_Use + strings_[317] + name + strings_[318];
    if (message_box_.Confirm(question, false) != TAnswer::Yes) return;
    const std::string stored = ws_.Language;
    ws_.Language = name;
    const TResult<> loaded = Load_Language(ws_, strings_);
    // A file that cannot be read changes nothing: the texts of the language in use come back.
    if (!loaded) {
        ws_.Language = Language_In_Use;
        (void)Load_Language(ws_, strings_);
    }
    ws_.Language = stored;
    if (!loaded) {
        message_box_.Show_Error(loaded.error());
        return;
    }
    Language_In_Use = name;
    windows_.Change_Language();
    L_Sel_Lang.Caption = strings_[304] + Language_In_Use;
}

void TFSoftOptions::CB_En_ConClick() { Update_CheckBox(); }

void TFSoftOptions::Btn_Check_UpdateClick()
{
    Check_Version([this, showing = showing_](const TVersion_Answer& answer) {
        if (showing != showing_) return;
        // A check that found no answer says why: it may not say there is no update.
        if (!answer) LL_Check_Update.Caption = answer.error().Unreachable ? strings_[Msg_Server_Unreachable] + host_ : answer.error().Reason;
        else LL_Check_Update.Caption = *answer ? Download_Link(host_, strings_[314]) : strings_[315];
        LL_Check_Update.Visible = true;
        if (On_Async_Change) On_Async_Change();
    });
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const std::string& link) { browser_.Open_Url(link); }

void TFSoftOptions::Btn_OKClick()
{
    ws_.Language = Language_In_Use;
    ws_.Enable_Internet = CB_En_Con.Checked;
    ws_.Enable_Update = CB_Update.Checked;
    if (Set_Update_Timer) Set_Update_Timer(ws_.Enable_Internet && ws_.Enable_Update);
    ws_.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table.Checked;
    ws_.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size.Checked;
    Modal_Result = TModal_Result::OK;
}

void TFSoftOptions::Btn_CancelClick()
{
    // A language tried in this showing goes: the windows return to the one stored, which the next start takes.
    if (Language_In_Use != ws_.Language) {
        (void)Load_Language(ws_, strings_);  // an unreadable file leaves the built-in texts, as at start-up
        Language_In_Use = ws_.Language;
        windows_.Change_Language();
    }
    Modal_Result = TModal_Result::Cancel;
}

void TFSoftOptions::Check_Version(std::function<void(const TVersion_Answer&)> done)
{
    ::Check_Version(http_, host_, std::move(done));
}
