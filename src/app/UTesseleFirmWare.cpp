// The main window: its six steps, their buttons, the texts and the project checks before each step.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UTesseleFirmWare.h"

#include "app/UProject_Folder.h"
#include "app/UTesseleFirmWare_Settings.h"
#include "app/UTesseleFirmWare_Startup.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Objects_Map.h"
#include "common/UComon_Locked_Write.h"

namespace {

using TMember = TControl TFTesseleFirmWare::*;

constexpr int Msg_Project_Not_Valid = 18;
constexpr int Msg_Overwrite = 31;
constexpr int Msg_Lossy_Yes = 922;
constexpr int Msg_File_Written = 38;

constexpr int Step_Button_Width = 170, Step_Button_Height = 36, Header_Button_Size = 50;

// The six steps, top to bottom: the label and the one or two buttons of each.
struct TStep {
    TMember Label;
    TMember Buttons[2];
};
const TStep Steps[] = {
    {&TFTesseleFirmWare::L_Step_1, {&TFTesseleFirmWare::Btn_New, &TFTesseleFirmWare::Btn_Open}},
    {&TFTesseleFirmWare::L_Step_2, {&TFTesseleFirmWare::Btn_Prm_Gen, nullptr}},
    {&TFTesseleFirmWare::L_Step_3, {&TFTesseleFirmWare::Btn_NMEA0183_Access, nullptr}},
    {&TFTesseleFirmWare::L_Step_4, {&TFTesseleFirmWare::Btn_PROFINET_XML, nullptr}},
    {&TFTesseleFirmWare::L_Step_5, {&TFTesseleFirmWare::Btn_PROFINET_Map, nullptr}},
    {&TFTesseleFirmWare::L_Step_6, {&TFTesseleFirmWare::Btn_CreateBin, nullptr}},
};
constexpr int Step_Button_Left[2] = {80, 258};

struct TPlace {
    TMember Control;
    int Left, Top, Width, Height;
};
const TPlace Header_Places[] = {
    {&TFTesseleFirmWare::L_SW_Code, 16, 8, 0, 0},
    {&TFTesseleFirmWare::L_SW_Desc, 16, 42, 0, 0},
    {&TFTesseleFirmWare::L_Begin, 16, 84, 0, 0},
    {&TFTesseleFirmWare::Shape2, 80, 70, 348, 36},
    {&TFTesseleFirmWare::L_Name_Conf, 87, 75, 0, 0},
    {&TFTesseleFirmWare::L_Name_Conf_L2, 87, 88, 0, 0},
    {&TFTesseleFirmWare::LL_Update, 208, 19, 0, 0},
    {&TFTesseleFirmWare::Btn_Info, 516, 8, Header_Button_Size, Header_Button_Size},
    {&TFTesseleFirmWare::Btn_Opz, 574, 8, Header_Button_Size, Header_Button_Size},
    {&TFTesseleFirmWare::Btn_Close, 632, 8, Header_Button_Size, Header_Button_Size},
};

// Set_Lang's assignments in their order; the entry without a control stands for the two header labels.
const TText_Assign<TFTesseleFirmWare> Texts[] = {
    {&TFTesseleFirmWare::L_Begin, &TControl::Caption, 0},
    {&TFTesseleFirmWare::L_Step_1, &TControl::Caption, 1},
    {&TFTesseleFirmWare::L_Step_2, &TControl::Caption, 2},
    {&TFTesseleFirmWare::L_Step_3, &TControl::Caption, 3},
    {&TFTesseleFirmWare::L_Step_4, &TControl::Caption, 4},
    {&TFTesseleFirmWare::L_Step_5, &TControl::Caption, 5},
    {&TFTesseleFirmWare::L_Step_6, &TControl::Caption, 6},
    {&TFTesseleFirmWare::Btn_Info, &TControl::Hint, 12},
    {&TFTesseleFirmWare::Btn_Opz, &TControl::Hint, 13},
    {&TFTesseleFirmWare::Btn_Close, &TControl::Hint, 14},
    {&TFTesseleFirmWare::Btn_New, &TControl::Caption, 15},
    {&TFTesseleFirmWare::Btn_Open, &TControl::Caption, 16},
    {&TFTesseleFirmWare::Btn_CreateBin, &TControl::Caption, 17},
    {&TFTesseleFirmWare::Btn_Prm_Gen, &TControl::Caption, 20},
    {&TFTesseleFirmWare::Btn_NMEA0183_Access, &TControl::Caption, 21},
    {nullptr, nullptr, 0},
    {&TFTesseleFirmWare::Btn_New, &TControl::Hint, 22},
    {&TFTesseleFirmWare::Btn_Open, &TControl::Hint, 23},
    {&TFTesseleFirmWare::Btn_Prm_Gen, &TControl::Hint, 24},
    {&TFTesseleFirmWare::Btn_NMEA0183_Access, &TControl::Hint, 25},
    {&TFTesseleFirmWare::Btn_CreateBin, &TControl::Hint, 26},
    {&TFTesseleFirmWare::Btn_PROFINET_XML, &TControl::Caption, 27},
    {&TFTesseleFirmWare::Btn_PROFINET_XML, &TControl::Hint, 28},
    {&TFTesseleFirmWare::Btn_PROFINET_Map, &TControl::Caption, 29},
    {&TFTesseleFirmWare::Btn_PROFINET_Map, &TControl::Hint, 30},
};

std::string With_Csv_Extension(const std::string& name)
{
    const bool has = name.size() >= 4 && Upper_Ascii(name.substr(name.size() - 4)) == ".CSV";
    return has ? name : name + ".csv";
}

}  // namespace

TFTesseleFirmWare::TFTesseleFirmWare(TWorkspace& Workspace, TLang_Strings& Lang_Strings, const TFOpenConf& Open_Conf,
                                     TMain_Services Services, std::string Maker_Host)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Open_Conf(Open_Conf), Services(Services),
      Maker_Host(std::move(Maker_Host))
{
    Windows.Register([this] { Set_Lang(); });
}

void TFTesseleFirmWare::Lay_Out()
{
    for (const TPlace& p : Header_Places) Place(this->*p.Control, p.Left, p.Top, p.Width, p.Height);
    LL_Update.Visible = false;
    int top = 0;
    for (size_t k = 0; k < std::size(Steps); ++k) {
        top = 112 + 44 * static_cast<int>(k);
        Place(this->*Steps[k].Label, 16, top + 16, 0, 0);
        for (size_t b = 0; b < 2; ++b)
            if (Steps[k].Buttons[b])
                Place(this->*Steps[k].Buttons[b], Step_Button_Left[b], top, Step_Button_Width, Step_Button_Height);
    }
    Place(L_Korvane, 565, L_Step_6.Top, 0, 0);
    L_Korvane.Caption = Maker_Host;
    Place(Shape1, 10, top + 51, 674, 1);
    Place(L_Status, 16, Shape1.Top + 10, 662, 16);
    Form.Client_Width = 694;
    Form.Client_Height = top + 152;
}

void TFTesseleFirmWare::FormCreate(const std::string& Exe_Dir)
{
    Lang_Strings.Clear();
    Lay_Out();
    const TXml_Load settings = Start_Workspace(Workspace, Lang_Strings, Exe_Dir);
    Settings_Error = settings.status == TXml_Load::Error ? settings.error : "";
    // As the file holds them, before start-up let go of a configuration whose folder is gone.
    Stored_Settings = Workspace;
    (void)Read_Setting_File(Settings_File_Path(Workspace), Stored_Settings);
    Timer_Update.Interval = First_Check_Interval;
    Enable_Timer_From_Preferences();
    Form.Caption = Workspace.Window_Title;
    L_SW_Code.Caption = Workspace.SW_Code;
    L_SW_Desc.Caption = Workspace.SW_Desc;
    Set_Lang();
    Row_Clipboard.clear();
}

void TFTesseleFirmWare::FormClose() { Save_Setting(); }

void TFTesseleFirmWare::Save_Setting()
{
    // Under the workspace's lock, so that it never comes between the read and the write of ro40210 new.
    const TXml_Written written = Write_Locked(Workspace.Work_Dir, [this] {
        return Write_Setting_Changes(Settings_File_Path(Workspace), Stored_Settings, Workspace);
    });
    if (!written) {
        Services.Message_Box.Show_Error(Write_Failure_Text(Lang_Strings, written.error()));
        return;
    }
    Stored_Settings = Workspace;
}

void TFTesseleFirmWare::Save_Changed_Settings()
{
    if (!Same_Settings(Stored_Settings, Workspace)) Save_Setting();
}

void TFTesseleFirmWare::Set_Files() { ::Set_Files(Workspace); }

void TFTesseleFirmWare::Set_Lang()
{
    for (const auto& t : Texts) {
        if (t.Control) this->*t.Control.*t.Property = Lang_Strings[t.Index];
        else Show_Active_Configuration();
    }
}

void TFTesseleFirmWare::Show_Active_Configuration()
{
    const bool active = !Workspace.Project_Name.empty();
    L_Name_Conf.Caption = Lang_Strings[active ? 11 : 9];
    L_Name_Conf_L2.Caption = active ? Workspace.Project_Name : Lang_Strings[10];
}

void TFTesseleFirmWare::Btn_Click(const TControl* Sender)
{
    struct TAction {
        TMember Button;
        bool Step;
        bool Needs_Project;
        void (TFTesseleFirmWare::*Run)();
    };
    static const TAction Actions[] = {
        {&TFTesseleFirmWare::Btn_New, true, false, &TFTesseleFirmWare::Create_New_Project},
        {&TFTesseleFirmWare::Btn_Open, true, false, &TFTesseleFirmWare::Open_Project},
        {&TFTesseleFirmWare::Btn_Close, false, false, &TFTesseleFirmWare::Close_Window},
        {&TFTesseleFirmWare::Btn_Info, false, false, &TFTesseleFirmWare::Show_About},
        {&TFTesseleFirmWare::Btn_Opz, false, false, &TFTesseleFirmWare::Show_Options},
        {&TFTesseleFirmWare::Btn_Prm_Gen, true, true, &TFTesseleFirmWare::Show_ParGen},
        {&TFTesseleFirmWare::Btn_NMEA0183_Access, true, true, &TFTesseleFirmWare::Show_Set_Access},
        {&TFTesseleFirmWare::Btn_PROFINET_XML, true, true, &TFTesseleFirmWare::PROFINET_XML},
        {&TFTesseleFirmWare::Btn_PROFINET_Map, true, true, &TFTesseleFirmWare::PROFINET_Map},
        {&TFTesseleFirmWare::Btn_CreateBin, true, true, &TFTesseleFirmWare::Update_Device},
    };
    for (const TAction& a : Actions) {
        if (Sender != &(this->*a.Button)) continue;
        if (a.Step) {
            L_Status.Caption.clear();
            L_Status.Hint.clear();
        }
        if (a.Needs_Project && Workspace.Project_Dir.empty()) {
            Services.Message_Box.Show_Error(Lang_Strings[Msg_Project_Not_Valid]);
            return;
        }
        (this->*a.Run)();
        // A new or opened configuration, the options, the update window's address: kept at once, not only at
        // the end, so that ro40210 meanwhile works on what this window shows.
        Save_Changed_Settings();
        return;
    }
}

void TFTesseleFirmWare::Close_Window() { Close_Requested = true; }
void TFTesseleFirmWare::Show_About() { Services.Modal_Shower.Show_Modal(TWindow_Id::About); }
void TFTesseleFirmWare::Show_ParGen() { Services.Modal_Shower.Show_Modal(TWindow_Id::ParGen); }
void TFTesseleFirmWare::Show_Set_Access() { Services.Modal_Shower.Show_Modal(TWindow_Id::NMEA_0183_Set_Access); }

void TFTesseleFirmWare::Show_Options()
{
    if (Services.Modal_Shower.Show_Modal(TWindow_Id::Soft_Options) != TModal_Result::OK) return;
    Save_Setting();
    Enable_Timer_From_Preferences();
}

void TFTesseleFirmWare::Enable_Timer_From_Preferences()
{
    Timer_Update.Enabled = Workspace.Enable_Internet && Workspace.Enable_Update;
}

void TFTesseleFirmWare::Create_New_Project()
{
    if (Services.Modal_Shower.Show_Modal(TWindow_Id::New_Project) == TModal_Result::OK) Show_Active_Configuration();
}

void TFTesseleFirmWare::Open_Project()
{
    if (Services.Modal_Shower.Show_Modal(TWindow_Id::Open_Conf) != TModal_Result::OK) return;
    if (Open_Conf.Name_Conf.empty()) Deactivate_Project(Workspace);
    else Activate_Project(Workspace, Open_Conf.Name_Conf);
    Remove_Project_Debris(Workspace);
    Show_Active_Configuration();
}

void TFTesseleFirmWare::PROFINET_Map()
{
    const TSave_Request request{"CSV (MS-DOS) (*.csv)", "*.csv", Workspace.Project_Dir, "", Lang_Strings[950]};
    const std::optional<std::string> chosen = Services.Save_Dialog.Execute(request);
    if (!chosen) return;
    const std::string file = With_Csv_Extension(*chosen);
    if (File_Exists(file) && Services.Message_Box.Ask(Lang_Strings[Msg_Overwrite], true, TAnswer::No) != TAnswer::Yes) return;
    const TObjects_Map map = Compose_Objects_Map(Workspace);
    if (map.Error) {
        Services.Message_Box.Show_Error(*map.Error);
        return;
    }
    // A character the code page has not would become "?" without a word.
    if (!map.Lossy_Rows.empty() &&
        Services.Message_Box.Confirm_Destructive(Lossy_Rows_Text(map, Lang_Strings) + "\n" + Lang_Strings[Msg_Lossy_Yes]) != TAnswer::Yes)
        return;
    if (TResult<> written = Write_Objects_Map(map, file); !written) Services.Message_Box.Show_Error(written.error());
    else Show_Written(file);
}

// Where an output went, without a box to click away; the line may be cut short, its hint never is.
void TFTesseleFirmWare::Show_Written(const std::string& path)
{
    L_Status.Caption = Lang_Strings[Msg_File_Written] + path;
    L_Status.Hint = path;
}

void TFTesseleFirmWare::Timer_UpdateTimer()
{
    Timer_Update.Enabled = false;
    // The timed check tells only of a newer version: nothing else is reported.
    Check_Version(Services.Http, Maker_Host, [this](const TVersion_Answer& answer) {
        const bool newer = answer.ok() && *answer;
        if (newer) LL_Update.Caption = Download_Link(Maker_Host, Lang_Strings[19]);
        LL_Update.Visible = newer;
        Timer_Update.Interval = Check_Interval;
        // The answer comes later than in a blocking check: the preferences may have been switched off meanwhile.
        Enable_Timer_From_Preferences();
        if (On_Async_Change) On_Async_Change();
    });
}

void TFTesseleFirmWare::LL_UpdateLinkClick(const std::string& Link) { Services.Browser.Open_Url(Link); }

void TFTesseleFirmWare::L_KorvaneClick() { Services.Browser.Open_Url(Home_Page_Url(Maker_Host)); }

void TFTesseleFirmWare::Register(std::function<void()> Set_Lang_Of_Window) { Windows.Register(std::move(Set_Lang_Of_Window)); }

void TFTesseleFirmWare::Change_Language() { Windows.Change_Language(); }
