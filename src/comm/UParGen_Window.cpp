// The communication settings window's logic: its fields, panels, wheel scrolling, checks and save.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "comm/UParGen_Window.h"

#include <algorithm>

#include "common/UComon_Button_Strip.h"
#include "common/UComon_Case.h"
#include "common/UComon_Encoding.h"
#include "language/ULanguage_Guarded_Save.h"

namespace {

constexpr int Discard_Question = 469;

using Kind = TParGen_Control_Kind;

bool Is_Edit(Kind k) { return k == Kind::Text_Edit || k == Kind::Byte_Edit; }

// The control's description when control is an index of the table and the control is of a kind accepted.
template <typename Accept>
const TParGen_Control_Def* Def_Of(int control, Accept accept)
{
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    if (control < 0 || control >= static_cast<int>(defs.size())) return nullptr;
    const TParGen_Control_Def& d = defs[static_cast<size_t>(control)];
    return accept(d.Kind) ? &d : nullptr;
}

// The UTF-16 code units of the character at text[i]; i moves behind it.
int Next_Utf16_Units(const std::string& text, size_t& i)
{
    const char32_t cp = Next_Code_Point(text, i);
    return cp != No_Code_Point && cp > 0xFFFF ? 2 : 1;
}

// The longest start of text that fits in max_units UTF-16 code units, never splitting a character.
std::string Limit_Utf16(const std::string& text, int max_units)
{
    int units = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t next = i;
        const int needed = Next_Utf16_Units(text, next);
        if (units + needed > max_units) break;
        units += needed;
        i = next;
    }
    return text.substr(0, i);
}

int Utf16_Units(const std::string& text) { return static_cast<int>(Utf8_To_Utf16(text).size()); }

}  // namespace

TFParGen::TFParGen(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, IMessage_Box& Message_Box)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Message_Box(Message_Box)
{
}

int TFParGen::Control_Index(std::string_view name)
{
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].Name == name) return static_cast<int>(i);
    return -1;
}

TControl& TFParGen::Control(std::string_view name) { return Controls.at(static_cast<size_t>(Control_Index(name))); }

void TFParGen::FormCreate()
{
    Form.Client_Width = Client_Width;
    Form.Client_Height = Client_Height;
    L_SW_Code.Caption = Workspace.SW_Code;
    Place(L_SW_Code, 16, 8, Client_Width - 32, 30);
    Place(L_SW_Desc, 16, 42, Client_Width - 32, 16);
    Place_In_Strip({&Btn_OK, &Btn_Cancel}, Client_Width, Client_Height, TStrip_End::Right);

    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    Controls.assign(defs.size(), TControl{});
    for (size_t i = 0; i < defs.size(); ++i) {
        const TParGen_Control_Def& d = defs[i];
        TControl& c = Controls[i];
        Place(c, d.Left, d.Top, d.Width, d.Height);
        c.Caption = d.Fixed_Caption;
        if (d.Kind == Kind::Pick_List)
            for (std::string_view item : List_Items(d.Element->Kind)) c.Items.emplace_back(item);
    }
    Layout_Panels();
    // Until a first successful load the fields show the values of a configuration without a file.
    Show_Settings(TComm_Settings{});
    Set_Lang();
}

void TFParGen::Layout_Panels()
{
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (int p = 0; p < ParGen_Panel_Count; ++p) {
        int lowest = 0;
        for (const TParGen_Control_Def& d : defs)
            if (d.Panel == p) lowest = std::max(lowest, d.Top + d.Height);
        TParGen_Panel_State& panel = Panels[static_cast<size_t>(p)];
        // Headers keep the language of this moment; Set_Lang leaves them alone.
        panel.Caption = std::to_string(p + 1) + ". " + Lang_Strings[ParGen_Panels[static_cast<size_t>(p)].Caption_Index];
        panel.Full_Height = lowest + ParGen_Panel_Header_Height + ParGen_Panel_Bottom_Margin;
        panel.Width = Client_Width;
    }
    Stack_Panels();
}

// Each panel starts where the one above ends, whether that one is expanded or collapsed.
void TFParGen::Stack_Panels()
{
    int top = 0;
    for (TParGen_Panel_State& panel : Panels) {
        panel.Top = top;
        panel.Height = panel.Expanded ? panel.Full_Height : ParGen_Panel_Header_Height;
        top += panel.Height;
    }
}

void TFParGen::Panel_Toggle(int panel)
{
    if (panel < 0 || panel >= ParGen_Panel_Count) return;
    Panels[static_cast<size_t>(panel)].Expanded = !Panels[static_cast<size_t>(panel)].Expanded;
    Stack_Panels();
}

void TFParGen::Set_Lang()
{
    Form.Caption = Lang_Strings[400];
    L_SW_Desc.Caption = Lang_Strings[401];
    Btn_OK.Caption = Lang_Strings[402];
    Btn_Cancel.Caption = Lang_Strings[403];
    Btn_OK.Hint = Lang_Strings[404];
    Btn_Cancel.Hint = Lang_Strings[405];
    L_No_File.Caption = Lang_Strings[1232];
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].Text_Index >= 0) Controls[i].Caption = Lang_Strings[defs[i].Text_Index];
        if (defs[i].Hint_Index >= 0) Controls[i].Hint = Lang_Strings[defs[i].Hint_Index];
    }
}

void TFParGen::Update_Enabling()
{
    const bool dhcp = Control("CB_EthConn_En_DHCP_Cable").Checked;
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].Off_With_DHCP) Controls[i].Enabled = !dhcp;
}

void TFParGen::Show_Settings(const TComm_Settings& s)
{
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = 0; i < defs.size(); ++i) {
        const TParGen_Element* e = defs[i].Element;
        if (!e) continue;
        TControl& c = Controls[i];
        if (auto text = std::get_if<std::string TComm_Settings::*>(&e->Field)) c.Caption = s.**text;
        else if (auto flag = std::get_if<bool TComm_Settings::*>(&e->Field)) c.Checked = s.**flag;
        else c.Item_Index = s.*std::get<int TComm_Settings::*>(e->Field);
    }
    Update_Enabling();
}

TComm_Settings TFParGen::Collect() const
{
    TComm_Settings s;
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = 0; i < defs.size(); ++i) {
        const TParGen_Element* e = defs[i].Element;
        if (!e) continue;
        const TControl& c = Controls[i];
        if (auto text = std::get_if<std::string TComm_Settings::*>(&e->Field)) s.**text = c.Caption;
        else if (auto flag = std::get_if<bool TComm_Settings::*>(&e->Field)) s.**flag = c.Checked;
        else s.*std::get<int TComm_Settings::*>(e->Field) = c.Item_Index;
    }
    return s;
}

void TFParGen::FormShow()
{
    Modal_Result = TModal_Result::None;
    TComm_Settings s;
    TXml_Load load = Load_ParGen(Workspace.File_ParGen, s);
    Loaded_Status = load.status;
    Loaded_Settings = s;
    L_No_File.Visible = load.status == TXml_Load::Missing;
    if (load.status == TXml_Load::Error) {
        Message_Box.Show_Error(load.error);
        return;
    }
    Show_Settings(s);
    Is_Change = false;
    Focused = First_Edit();
}

// Controls come panel by panel, top to bottom, as Tab goes through them: the first edit that takes input.
int TFParGen::First_Edit() const
{
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = 0; i < defs.size(); ++i) {
        const bool edit = defs[i].Kind == TParGen_Control_Kind::Text_Edit || defs[i].Kind == TParGen_Control_Kind::Byte_Edit;
        if (edit && Controls[i].Visible && Controls[i].Enabled) return static_cast<int>(i);
    }
    return -1;
}

void TFParGen::Btn_OKClick()
{
    const TComm_Settings s = Collect();
    const TCheck_Result check = Controllo_Dati(s);
    if (!check.Ok) {
        Message_Box.Show_Error(Check_Message(Lang_Strings, check));
        return;
    }
    const TSave_Outcome saved = Save_Or_Show_Failure(Workspace.File_ParGen, [&] { return Changed_Since_Shown(s); }, Message_Box, Lang_Strings,
                                                     [&] { return Save_ParGen(s, Workspace.File_ParGen); });
    if (saved == TSave_Outcome::Load_File) FormShow();
    if (saved == TSave_Outcome::Saved) Modal_Result = TModal_Result::OK;
}

std::optional<std::vector<std::string>> TFParGen::Changed_Since_Shown(const TComm_Settings& shown) const
{
    TComm_Settings now;
    const TXml_Load load = Load_ParGen(Workspace.File_ParGen, now);
    if (load.status == Loaded_Status && (load.status == TXml_Load::Error || now == Loaded_Settings)) return std::nullopt;
    std::vector<std::string> differences;
    if (load.status == TXml_Load::Error) return differences;
    for (const TParGen_Element& e : ParGen_Elements)
        if (Element_Text(now, e) != Element_Text(shown, e)) differences.emplace_back(e.Name);
    return differences;
}

void TFParGen::Btn_CancelClick()
{
    if (!Is_Change || Message_Box.Confirm_Destructive(Lang_Strings[Discard_Question]) == TAnswer::Yes)
        Modal_Result = TModal_Result::Cancel;
}

bool TFParGen::FormCloseQuery()
{
    if (Modal_Result == TModal_Result::None) Btn_CancelClick();
    return Modal_Result != TModal_Result::None;
}

bool TFParGen::KeyPress(int control, char32_t key)
{
    if (key != U'.') return true;
    const TParGen_Control_Def* from = Def_Of(control, [](Kind k) { return k == Kind::Byte_Edit; });
    if (!from) return true;
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (size_t i = static_cast<size_t>(control) + 1; i < defs.size(); ++i) {
        if (defs[i].Kind != Kind::Byte_Edit) continue;
        if (defs[i].Chain == from->Chain && Controls[i].Visible && Controls[i].Enabled) Focused = static_cast<int>(i);
        break;
    }
    return false;
}

void TFParGen::On_Change(int control, const TEdit_Change& change)
{
    const TParGen_Control_Def* d = Def_Of(control, Is_Edit);
    if (!d) return;
    TControl& c = Controls[static_cast<size_t>(control)];
    // Limit and lower case act on what was typed only: a loaded text stays as it was.
    const std::string& text = change.Text;
    const size_t begin = std::min(change.Typed_Begin, text.size());
    const size_t end_at = std::clamp(change.Typed_End, begin, text.size());
    const std::string start = text.substr(0, begin), end = text.substr(end_at);
    std::string typed = text.substr(begin, end_at - begin);
    const int units = Utf16_Units(text);
    if (d->Max_Length > 0 && units > d->Max_Length && units > Utf16_Units(c.Caption))
        typed = Limit_Utf16(typed, std::max(0, d->Max_Length - Utf16_Units(start) - Utf16_Units(end)));
    if (d->Lower_Case) typed = Lower_Text(typed);
    std::string value = start + typed + end;
    if (c.Caption == value) return;
    c.Caption = std::move(value);
    Is_Change = true;
}

void TFParGen::On_Change(int control, int item_index)
{
    if (!Def_Of(control, [](Kind k) { return k == Kind::Pick_List; })) return;
    TControl& c = Controls[static_cast<size_t>(control)];
    if (item_index < 0 || item_index >= static_cast<int>(c.Items.size()) || item_index == c.Item_Index) return;
    c.Item_Index = item_index;
    Is_Change = true;
}

void TFParGen::On_Click(int control, bool checked)
{
    if (!Def_Of(control, [](Kind k) { return k == Kind::Check_Box; })) return;
    Controls[static_cast<size_t>(control)].Checked = checked;
    Is_Change = true;
    Update_Enabling();
}

void TFParGen::FormResize() { Form.Client_Width = Client_Width; }

int TFParGen::FormActivate(int top) { return top < 0 ? 0 : top; }

TWheel_Scroll TFParGen::FormMouseWheel(int wheel_delta, bool over_panels, int lines_per_notch)
{
    if (!over_panels) return {false, 0, false};
    return {true, lines_per_notch < 1 ? 0 : lines_per_notch, wheel_delta > 0};
}
