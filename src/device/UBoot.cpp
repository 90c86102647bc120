// The update window's logic: the address, the options, the echo check and the wait for the update tool.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/UBoot.h"

#include <algorithm>
#include <string_view>

#include "common/UComon_Button_Strip.h"
#include "common/UComon_Files.h"
#include "common/UComon_IPv4.h"
#include "common/UComon_Text.h"
#include "outputs/UBoot_Job.h"
#include "device/UDevice_Search.h"
#include "platform/Start_Program.h"

namespace {

const char* const Ping_Data = "abcdefghijklmnopqrstuvwa";
constexpr uint64_t Echo_Timeout_Ms = 400;
constexpr uint64_t Check_Limit_Ms = 5000;
constexpr int Echo_Wait_Step_Ms = 10;
constexpr int Answers_Wanted = 2;
constexpr int Msg_Firmware_Missing = 852;
constexpr int Msg_Cancel_Update = 860;
constexpr int Options_Height = 72;
constexpr int Result_Line_Height = 16;

bool Can_Focus(const TControl& c) { return c.Enabled && c.Visible; }

// The tool's final report: its last "Result:" line and what follows it (the state each region was left in),
// else its last line; no line when the text holds none.
std::vector<std::string> Final_Report(std::string_view report)
{
    std::vector<std::string> lines = Nonempty_Lines(report);
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].starts_with("Result:")) return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
    if (lines.size() > 1) lines.erase(lines.begin(), lines.end() - 1);
    return lines;
}

}  // namespace

TFBoot::TFBoot(TWorkspace& Workspace, const TLang_Strings& Lang_Strings, const TBoot_Services& Services)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Services(Services)
{
    for (TControl* e : IP_Edits()) e->Caption = "0";
    for (TControl& dot : L_Dots) dot.Caption = ".";
    P_Title.Height = 69;
    P_IP_Address.Height = 49;
    P_Options.Height = Options_Height;
    P_Button.Height = Button_Strip::Height;
}

std::array<TControl*, 4> TFBoot::IP_Edits() { return {&E_IP1, &E_IP2, &E_IP3, &E_IP4}; }

std::string TFBoot::Address_Text() const
{
    return E_IP1.Caption + "." + E_IP2.Caption + "." + E_IP3.Caption + "." + E_IP4.Caption;
}

// Panels stacked under the title, controls in client coordinates.
void TFBoot::Lay_Out()
{
    const int width = 449;
    int top = 0;
    for (TControl* panel : {&P_Title, &P_IP_Address, &P_Options, &P_Button}) {
        Place(*panel, 0, top, width, panel->Height);
        top += panel->Height;
    }
    Form.Client_Width = width;
    Form.Client_Height = top;

    Place(L_SW_Code, 16, P_Title.Top + 8, 200, 30);
    Place(L_SW_Desc, 16, P_Title.Top + 42, 420, 16);
    Place(L_IP_Address, 16, P_IP_Address.Top + 4, 420, 16);
    auto edits = IP_Edits();
    for (size_t i = 0; i < edits.size(); ++i) {
        Place(*edits[i], 16 + static_cast<int>(i) * 56, P_IP_Address.Top + 22, 44, 21);
        if (i < L_Dots.size()) Place(L_Dots[i], 16 + static_cast<int>(i) * 56 + 48, P_IP_Address.Top + 25, 6, 16);
    }
    Place(Btn_Search, 252, P_IP_Address.Top + 21, 110, 25);  // on the row of the edits
    // The read's second step sits beside the options, so Read Back moves up to their label's row.
    Place(L_Update_Option, 16, P_Options.Top + 6, 200, 16);
    Place(CB_Update_Options, 16, P_Options.Top + 26, 196, 21);
    Place(CB_Update_Option_Read_Back, 224, P_Options.Top + 5, 200, 17);
    Place(Btn_New_From_Device, 224, P_Options.Top + 24, 217, 25);
    // The result's lines grow the options panel, and so the window, beyond its one line.
    Place(L_Result, 16, P_Options.Top + 51, 420, P_Options.Height - Options_Height + Result_Line_Height);
    // The update and read buttons' captions are long: they are wider than the strip's usual button.
    constexpr int Wide_Width = 150;
    const auto strip = Strip_Places(width, top, {Button_Strip::Button_Width, Wide_Width, Wide_Width}, TStrip_End::Right);
    Place(Btn_Cancel, strip[0].Left, strip[0].Top, strip[0].Width, strip[0].Height);
    Place(Btn_Read, strip[1].Left, strip[1].Top, strip[1].Width, strip[1].Height);
    Place(Btn_Update, strip[2].Left, strip[2].Top, strip[2].Width, strip[2].Height);
}

void TFBoot::Set_Lang()
{
    Form.Caption = Lang_Strings[802];
    // The configuration that an update sends and a read compares with, so that no other one goes unnoticed.
    L_SW_Desc.Caption = Lang_Strings[803] + (Workspace.Project_Name.empty() ? "" : ": " + Workspace.Project_Name);
    L_IP_Address.Caption = Lang_Strings[806];
    auto edits = IP_Edits();
    for (size_t i = 0; i < edits.size(); ++i) edits[i]->Hint = Lang_Strings[821 + static_cast<int>(i)];
    Btn_Search.Caption = Lang_Strings[840];
    Btn_Search.Hint = Lang_Strings[841];
    L_Update_Option.Caption = Lang_Strings[814];
    CB_Update_Options.Items = {Lang_Strings[815], Lang_Strings[816], Lang_Strings[817]};
    CB_Update_Options.Item_Index = 0;
    CB_Update_Options.Hint = Lang_Strings[832];
    CB_Update_Option_Read_Back.Caption = Lang_Strings[818];
    CB_Update_Option_Read_Back.Hint = Lang_Strings[833];
    Btn_Cancel.Caption = Lang_Strings[819];
    Btn_Cancel.Hint = Lang_Strings[834];
    Btn_Update.Caption = Lang_Strings[820];
    Btn_Update.Hint = Lang_Strings[835];
    Btn_Read.Caption = Lang_Strings[875];
    Btn_Read.Hint = Lang_Strings[876];
    Btn_New_From_Device.Caption = Lang_Strings[877];
}

bool TFBoot::Fill_Address(const std::string& address)
{
    std::string p1, p2, p3, p4;
    if (!Parse_IPv4_Text(address, p1, p2, p3, p4)) return false;
    E_IP1.Caption = p1;
    E_IP2.Caption = p2;
    E_IP3.Caption = p3;
    E_IP4.Caption = p4;
    return true;
}

void TFBoot::FormShow()
{
    Modal_Result = TModal_Result::None;
    Set_Lang();
    L_SW_Code.Caption = Workspace.SW_Code;
    Lay_Out();
    if (!Workspace.Last_IP_Address.empty()) Fill_Address(Workspace.Last_IP_Address);
    CB_Update_Options.Item_Index = Workspace.Update_Option;
    CB_Update_Option_Read_Back.Checked = Workspace.Read_Back;
    Device_Image.clear();
    Btn_New_From_Device.Enabled = false;
    if (Can_Focus(E_IP1)) Focused = &E_IP1;
    Default_Button = &Btn_Update;
}

bool TFBoot::KeyPress(TControl& Edit, char Key)
{
    auto edits = IP_Edits();
    for (size_t i = 0; i < edits.size(); ++i) {
        if (edits[i] != &Edit) continue;
        if (Key != '.') return true;
        if (i + 1 < edits.size() && Can_Focus(*edits[i + 1])) Focused = edits[i + 1];
        return false;
    }
    return true;
}

bool TFBoot::Send_Ping()
{
    IClock& clock = Services.Clock;
    ping_res = 0;
    const uint64_t start = clock.Now_Ms();
    // The echo client takes dotted decimal only; leading zeros or a "$" would make it refuse the address.
    const std::optional<std::string> host = IPv4_Dotted_Decimal(Address_Text());
    if (!host) return false;
    int answered = 0;
    for (;;) {
        if (!Services.Echo_Client.Send(*host, Ping_Data, 0)) return false;
        const uint64_t sent = clock.Now_Ms();
        for (;;) {
            if (std::optional<int> bytes = Services.Echo_Client.Poll()) {
                ping_res = *bytes > 0 ? 1 : 2;
                break;
            }
            if (clock.Now_Ms() - sent > Echo_Timeout_Ms) {
                ping_res = 2;
                break;
            }
            Services.Ping_Pump.Process_Events(Echo_Wait_Step_Ms);
        }
        if (ping_res == 1) ++answered;
        if (answered >= Answers_Wanted || clock.Now_Ms() - start > Check_Limit_Ms) break;
    }
    return ping_res == 1;
}

TXml_Written TFBoot::Compile_XML_Parameter()
{
    TUpdate_Job job{Address_Text(), Update_Option_From_Index(CB_Update_Options.Item_Index), CB_Update_Option_Read_Back.Checked};
    return Write_Update_Job(Workspace, job, Join_Path(Workspace.Work_Dir, Update_Job_File_Name));
}

bool TFBoot::Check_Files()
{
    if (Update_Option_From_Index(CB_Update_Options.Item_Index) == TUpdate_Option::Configuration) return true;
    const std::string firmware = Firmware_File_Path(Workspace);
    if (File_Exists(firmware)) return true;
    Services.Message_Box.Show_Error(Lang_Strings[Msg_Firmware_Missing] + firmware);
    return false;
}

bool TFBoot::Device_Answers()
{
    if (Send_Ping()) return true;
    if (ping_res == 2) Services.Message_Box.Show_Warning(Lang_Strings[836]);
    else Services.Message_Box.Show_Error(Lang_Strings[837]);
    return false;
}

bool TFBoot::Run_Update()
{
    // A job that cannot be carried out is not started: the tool would only find out after the device check.
    if (!Check_Files()) return false;
    if (!Device_Answers()) return false;
    const std::string address = IPv4_Dotted_Decimal(Address_Text()).value_or(Address_Text());
    if (Services.Message_Box.Confirm_Destructive(Update_Question(address, Device_Name_Of_Station(address))) != TAnswer::Yes) return false;
    Workspace.Last_IP_Address = Address_Text();
    Workspace.Update_Option = CB_Update_Options.Item_Index;
    Workspace.Read_Back = CB_Update_Option_Read_Back.Checked;
    if (TXml_Written written = Compile_XML_Parameter(); !written) {
        Services.Message_Box.Show_Error(Write_Failure_Text(Lang_Strings, written.error()));
        return false;
    }
    // Cancel in the wait asks the tool to stop cleanly, once the user confirms; the wait then goes on to its end.
    const auto stop_wanted = [this] {
        return Services.Tool_Wait.Take_Stop_Request() &&
               Services.Message_Box.Confirm_Destructive(Lang_Strings[Msg_Cancel_Update]) == TAnswer::Yes;
    };
    const std::optional<int> exit_code =
        Run_Program(Services.Launcher, Services.Clock, Services.Tool_Wait, Workspace.Update_Tool, "", 0, stop_wanted);
    if (exit_code) Show_Result(*exit_code == 0);
    return true;
}

// The result stays in sight once the tool's own window has been closed.
void TFBoot::Show_Result(bool ok)
{
    const std::string log = Join_Path(Workspace.Work_Dir, Update_Log_File_Name);
    const std::vector<std::string> lines = Final_Report(Read_File(log).value_or(""));
    if (lines.empty()) return;
    L_Result.Caption.clear();
    for (const std::string& line : lines) L_Result.Caption += (L_Result.Caption.empty() ? "" : "\n") + line;
    L_Result.Hint = log;
    Result_Ok = ok;
    P_Options.Height = Options_Height + static_cast<int>(lines.size() - 1) * Result_Line_Height;
    Lay_Out();
}

void TFBoot::Clear_Result()
{
    L_Result.Caption.clear();
    L_Result.Hint.clear();
    P_Options.Height = Options_Height;
    Lay_Out();
}

void TFBoot::Btn_UpdateClick()
{
    if (Busy) return;
    Clear_Result();
    Set_Busy(true);
    const bool ran = Run_Update();
    Set_Busy(false);
    if (!ran) return;
    Default_Button = &Btn_Cancel;
    Focused = &Btn_Cancel;
}

void TFBoot::Btn_SearchClick()
{
    if (Busy || !Device_Search) return;
    if (Services.Modal_Shower.Show_Modal(TWindow_Id::Device_Search) != TModal_Result::OK) return;
    Fill_Address(Device_Search->Chosen_Address);
    Searched_Address = Device_Search->Chosen_Address;
    Searched_Name_Of_Station = Device_Search->Chosen_Name_Of_Station;
}

// While a check or an update runs, the window neither starts another nor closes under it.
void TFBoot::Set_Busy(bool busy)
{
    Busy = busy;
    Btn_Update.Enabled = !busy;
    Btn_Cancel.Enabled = !busy;
    Btn_Search.Enabled = !busy;
    Btn_Read.Enabled = !busy;
    Btn_New_From_Device.Enabled = !busy && !Device_Image.empty();
}

void TFBoot::Btn_CancelClick()
{
    if (!Busy) Modal_Result = TModal_Result::Cancel;
}

std::string Tool_Wait_Text(const TLang_Strings& Lang_Strings, uint64_t waited_ms)
{
    return Lang_Strings[838] + std::to_string(waited_ms / 1000) + Lang_Strings[839];
}
