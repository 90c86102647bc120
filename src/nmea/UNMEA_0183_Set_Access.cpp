// The sentence access window's logic: its table, the showing, row operations and OK and Cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Set_Access.h"

#include "common/UComon_Xml.h"
#include "language/ULanguage_Guarded_Save.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Set_Access_Check.h"

namespace {

constexpr int Msg_Delete_Row = 627;
constexpr int Msg_Usage_Over = 634;
constexpr int Msg_Discard = 469;
constexpr int Msg_Row = 925;

struct TColumn_Design {
    TCell_Kind Kind;
    int Width;
    int Header;
};
constexpr TColumn_Design Column_Designs[Access_Col_Count] = {
    {TCell_Kind::Text, 40, 614},       {TCell_Kind::Check_Box, 50, 615}, {TCell_Kind::Drop_Down, 120, 616},
    {TCell_Kind::Text, 120, 628},      {TCell_Kind::Drop_Down, 120, 617}, {TCell_Kind::Text, 275, 618},
};
constexpr int Header_Hints[Access_Col_Count - 1] = {619, 620, 629, 621, 622};

const TText_Assign<TFNMEA_0183_Set_Access> Texts[] = {
    {&TFNMEA_0183_Set_Access::L_SW_Desc, &TControl::Caption, 601},
    {&TFNMEA_0183_Set_Access::Btn_OK, &TControl::Caption, 602},
    {&TFNMEA_0183_Set_Access::Btn_OK, &TControl::Hint, 608},
    {&TFNMEA_0183_Set_Access::Btn_Cancel, &TControl::Caption, 603},
    {&TFNMEA_0183_Set_Access::Btn_Cancel, &TControl::Hint, 609},
    {&TFNMEA_0183_Set_Access::Btn_DelRow, &TControl::Caption, 604},
    {&TFNMEA_0183_Set_Access::Btn_DelRow, &TControl::Hint, 610},
    {&TFNMEA_0183_Set_Access::Btn_InsRow, &TControl::Caption, 605},
    {&TFNMEA_0183_Set_Access::Btn_InsRow, &TControl::Hint, 611},
    {&TFNMEA_0183_Set_Access::Btn_CopyRow, &TControl::Caption, 606},
    {&TFNMEA_0183_Set_Access::Btn_CopyRow, &TControl::Hint, 612},
    {&TFNMEA_0183_Set_Access::Btn_PasteRow, &TControl::Caption, 607},
    {&TFNMEA_0183_Set_Access::Btn_PasteRow, &TControl::Hint, 613},
};

}  // namespace

TFNMEA_0183_Set_Access::TFNMEA_0183_Set_Access(TWorkspace& Workspace, const TLang_Strings& Lang_Strings,
                                               TRow_Clipboard& Row_Clipboard, IMessage_Box& Message_Box)
    : sga(Access_Col_Count, Access_Row_Count + 1), Workspace(Workspace), Lang_Strings(Lang_Strings),
      Row_Clipboard(Row_Clipboard), Message_Box(Message_Box)
{
    for (int c = 0; c < Access_Col_Count; ++c) {
        sga.Column(c).Kind = Column_Designs[c].Kind;
        sga.Column(c).Width = Column_Designs[c].Width;
    }
}

void TFNMEA_0183_Set_Access::FormCreate()
{
    L_SW_Code.Caption = Workspace.SW_Code;
    Form.Client_Width = 750;
    Form.Client_Height = 337;
    Prepare_NMEA0183_Sentence();
    Hint_Listener.clear();
    Set_Lang();
}

void TFNMEA_0183_Set_Access::Prepare_NMEA0183_Sentence() { sga.Column(Col_Sentence).Items = Offered_Sentences(); }

bool TFNMEA_0183_Set_Access::FormShow() { return FormShow(TProject_Files(Workspace)); }

bool TFNMEA_0183_Set_Access::FormShow(const TProject_Files& files)
{
    Modal_Result = TModal_Result::None;
    Do_Copy_Listener = false;
    Reset_Table();
    // Each showing starts at the top, not where the cursor was left last time.
    sga.Set_Current(Col_Enable, 1);
    const bool read = Read_Enabled_Ports(files.ParGen_Load, Xml_Root(files.ParGen)) && Read_Access_Rows(files);
    Enable_Index_Cell();
    Refresh_Usage();
    Shown_Cells = Data_Cells();
    // The window must not stay open, where OK would overwrite the file it could not read with the empty table.
    if (!read) Modal_Result = TModal_Result::Cancel;
    return read;
}

void TFNMEA_0183_Set_Access::Reset_Table()
{
    for (int r = 1; r <= Access_Row_Count; ++r) {
        sga.Set_Cell(Col_N, r, std::to_string(r));
        sga.Set_Cell(Col_Enable, r, Check_Yes);
        for (int c = Col_Sentence; c < Access_Col_Count; ++c) sga.Set_Cell(c, r, "");
    }
    sga.Column(Col_Serial_Channel).Items.clear();
    Enable_Serial = All_Serial_Ports;
    usage_ports_ = 0;
    usage_size_ = Default_Profinet_Bytes;
}

bool TFNMEA_0183_Set_Access::Read_Enabled_Ports(const TXml_Load& pargen, pugi::xml_node root)
{
    if (pargen.status == TXml_Load::Error) {
        Message_Box.Show_Error(pargen.error);
        return false;
    }
    if (pargen.status == TXml_Load::Ok) {
        Enable_Serial = Enabled_Serial_Ports(root, Enable_Serial);
        usage_size_ = Profinet_Size(root);
        usage_ports_ = Image_Port_Bits(root);
    }
    sga.Column(Col_Serial_Channel).Items = Serial_Channel_Items(Enable_Serial);
    return true;
}

bool TFNMEA_0183_Set_Access::Read_Access_Rows(const TProject_Files& files)
{
    const TAccess_File file = Read_Access_File(files, Access_Row_Count);
    Loaded = {file.Load.status, file.Rows};
    if (file.Load.status == TXml_Load::Error) {
        Message_Box.Show_Error(file.Load.error);
        return false;
    }
    Fill_Access_Table(sga, file.Rows);
    return true;
}

void TFNMEA_0183_Set_Access::Set_Lang()
{
    Form.Caption = Lang_Strings[600];
    for (const auto& t : Texts) this->*t.Control.*t.Property = Lang_Strings[t.Index];
    for (int c = 0; c < Access_Col_Count; ++c) sga.Set_Cell(c, 0, Lang_Strings[Column_Designs[c].Header]);
    Hint_Listener.clear();
    for (int index : Header_Hints) Hint_Listener.push_back(Lang_Strings[index]);
    Refresh_Usage();
}

std::string TFNMEA_0183_Set_Access::Get_Serial_Channel(const std::string& Ser_Cha) { return Shown_Serial_Channel(Ser_Cha); }

bool TFNMEA_0183_Set_Access::Check_Serial(const std::string& Serial) const { return Serial_Channel_Enabled(Serial, Enable_Serial); }

void TFNMEA_0183_Set_Access::Enable_Index_Cell()
{
    for (int r = 1; r <= Access_Row_Count; ++r)
        sga.Set_Read_Only(Col_Index, r, !Carries_Index(Find_Sentence(sga.Cell(Col_Sentence, r))));
}

void TFNMEA_0183_Set_Access::sgaComboChange(int ACol, int ARow, const std::string& ASelection)
{
    if (ACol == Col_Sentence) sga.Set_Read_Only(Col_Index, ARow, !Carries_Index(Find_Sentence(ASelection)));
}

void TFNMEA_0183_Set_Access::sgaCellEdited(int ACol, int ARow)
{
    if (sga.Column(ACol).Kind == TCell_Kind::Drop_Down) sgaComboChange(ACol, ARow, sga.Cell(ACol, ARow));
    Refresh_Usage();
}

std::string TFNMEA_0183_Set_Access::sgaGridHint(int ARow, int ACol) const
{
    if (ARow != 0 || ACol < 1 || ACol > static_cast<int>(Hint_Listener.size())) return "";
    return Hint_Listener[static_cast<size_t>(ACol - 1)];
}

bool TFNMEA_0183_Set_Access::sgaKeyPress(int Key) { return Grid_Enter_Key(sga, Key, Workspace); }

void TFNMEA_0183_Set_Access::sgaDblClickCell(int ARow, int ACol) { Grid_Header_Double_Click(sga, ARow, ACol, Workspace); }

// The row a refusal names becomes current, so the user finds it in the table.
void TFNMEA_0183_Set_Access::Refuse_Row(int row, int col, const std::string& message)
{
    sga.Set_Current(col, row);
    Message_Box.Show_Error(message);
}

bool TFNMEA_0183_Set_Access::Controllo_dati()
{
    const std::optional<TAccess_Refusal> refusal = Check_Access_Table(sga, Used_Rows(), Enable_Serial);
    if (!refusal) return true;
    Refuse_Row(refusal->Row, refusal->Col, Access_Refusal_Text(Lang_Strings, *refusal));
    return false;
}

std::vector<TAccess_Row> TFNMEA_0183_Set_Access::Used_Rows() const { return Access_Table_Rows(sga); }

TUsage TFNMEA_0183_Set_Access::Usage() const { return Compute_Usage(Used_Rows(), usage_ports_, usage_size_); }

void TFNMEA_0183_Set_Access::Refresh_Usage() { L_Usage.Caption = Usage_Text(Usage(), Lang_Strings); }

void TFNMEA_0183_Set_Access::Btn_OKClick()
{
    if (!Controllo_dati()) return;
    if (Usage().Over && Message_Box.Confirm(Lang_Strings[Msg_Usage_Over], false) != TAnswer::Yes) return;
    const TSave_Outcome saved = Save_Or_Show_Failure(Workspace.File_NMEA_Access, [this] { return Changed_Since_Shown(); }, Message_Box,
                                                     Lang_Strings, [&] { return Save_Access_File(Used_Rows(), Workspace.File_NMEA_Access); });
    if (saved == TSave_Outcome::Load_File) FormShow();
    if (saved == TSave_Outcome::Saved) Modal_Result = TModal_Result::OK;
}

std::optional<std::vector<std::string>> TFNMEA_0183_Set_Access::Changed_Since_Shown() const
{
    const std::optional<std::vector<int>> rows = Access_File_Changed(Loaded, Used_Rows(), Workspace.File_NMEA_Access);
    if (!rows) return std::nullopt;
    std::vector<std::string> differences;
    for (int r : *rows) differences.push_back(Lang_Strings[Msg_Row] + std::to_string(r));
    return differences;
}

// Typed rows are not thrown away without asking, as in the communication settings window.
void TFNMEA_0183_Set_Access::Btn_CancelClick()
{
    if (Data_Cells() != Shown_Cells && Message_Box.Confirm_Destructive(Lang_Strings[Msg_Discard]) != TAnswer::Yes) return;
    Modal_Result = TModal_Result::Cancel;
}

std::vector<std::string> TFNMEA_0183_Set_Access::Data_Cells() const
{
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(Access_Row_Count * (Access_Col_Count - Col_Enable)));
    for (int r = 1; r <= Access_Row_Count; ++r)
        for (int c = Col_Enable; c < Access_Col_Count; ++c) cells.push_back(sga.Cell(c, r));
    return cells;
}

void TFNMEA_0183_Set_Access::After_Row_Change()
{
    Enable_Index_Cell();
    Refresh_Usage();
}

void TFNMEA_0183_Set_Access::Btn_DelRowClick()
{
    const int r = sga.Row();
    if (!sga.Is_Data_Cell(Col_Enable, r)) return;
    if (Message_Box.Confirm_Destructive(Lang_Strings[Msg_Delete_Row] + std::to_string(r)) != TAnswer::Yes) return;
    Grid_Delete_Row(r, sga);
    After_Row_Change();
}

void TFNMEA_0183_Set_Access::Btn_InsRowClick()
{
    Grid_Insert_Row(sga.Row(), sga, true);
    After_Row_Change();
}

void TFNMEA_0183_Set_Access::Btn_CopyRowClick()
{
    if (!sga.Is_Data_Cell(Col_Enable, sga.Row())) return;
    Grid_Copy_Row(sga, sga.Row(), Row_Clipboard);
    Do_Copy_Listener = true;
}

void TFNMEA_0183_Set_Access::Btn_PasteRowClick()
{
    Grid_Paste_Row(sga, sga.Row(), Do_Copy_Listener, Row_Clipboard, Message_Box,
                   {Lang_Strings[902], Lang_Strings[901], Lang_Strings[900]});
    After_Row_Change();
}
