// The commissioning plan's window logic: the table, the checks in place, and the search and run off its thread.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Plan_Window.h"

#include <algorithm>

#include "common/UComon_Case.h"
#include "common/UComon_Files.h"
#include "dcp/Dcp_Responder.h"
#include "device/Commission_Report.h"
#include "device/Commission_Services.h"
#include "device/Plan_Texts.h"

namespace {

const TText_Assign<TPlan_Window> Texts[] = {
    {&TPlan_Window::L_SW_Desc, &TControl::Caption, Txt_Plan_Button_Hint}, {&TPlan_Window::L_Interface, &TControl::Caption, 848},
    {&TPlan_Window::CB_Interface, &TControl::Hint, 848},                  {&TPlan_Window::ASG_Plan, &TControl::Hint, Txt_Plan_Caption},
    {&TPlan_Window::Btn_Open, &TControl::Caption, Txt_Plan_Open},         {&TPlan_Window::Btn_Save, &TControl::Caption, Txt_Plan_Save},
    {&TPlan_Window::Btn_Fill, &TControl::Caption, Txt_Plan_Fill},         {&TPlan_Window::Btn_Add, &TControl::Caption, Txt_Plan_Row_Add},
    {&TPlan_Window::Btn_Start, &TControl::Caption, Txt_Plan_Start},       {&TPlan_Window::Btn_Save_Result, &TControl::Caption, Txt_Plan_Save_Result},
};
// The column titles: MAC, name of station, address, mask, gateway, configuration, state, progress.
constexpr int Column_Texts[TPlan_Window::Column_Count] = {846, 844, 845, 408, 409, 817, Txt_Result_Columns_First + 6, Txt_Result_Columns_First + 7};
// The plan's cells in the order of the columns.
constexpr std::string TPlan_Row::* Column_Cells[] = {&TPlan_Row::Mac, &TPlan_Row::Name_Of_Station, &TPlan_Row::Ip,
                                                     &TPlan_Row::Mask, &TPlan_Row::Gateway, &TPlan_Row::Configuration};
constexpr int Text_Searching = 855, Text_Cancel = 819;
const TSave_Request Csv_Request{"CSV (*.csv)", "*.csv", "", ""};

std::string Joined_Faults(const TLang_Strings& L, const std::vector<TPlan_Fault>& faults)
{
    std::string text;
    for (const TPlan_Fault& f : faults) text += (text.empty() ? "" : "\n") + Plan_Fault_Text(L, f);
    return text;
}

}  // namespace

std::unique_ptr<ICommission_Services> System_Commission_Services(IRaw_Ethernet_Port& port, const std::string& tool)
{
    return std::make_unique<TSystem_Commission_Services>(port, tool);
}

TPlan_Window::TPlan_Window(const TWorkspace& Workspace, const TLang_Strings& Lang_Strings, TPlan_Window_Services Services)
    : Workspace(Workspace), Lang_Strings(Lang_Strings), Services(std::move(Services))
{
    Form.Client_Width = 900;
    Form.Client_Height = 69 + 40 + 360 + 24 + 40;
    Place(L_Interface, 16, 81, 150, 16);
    Place(CB_Interface, 170, 78, 300, 22);
    Place(ASG_Plan, 16, 109, 868, 360);
    Place(L_Status, 16, 473, 868, 16);
}

TPlan_Window::~TPlan_Window()
{
    // The window's end while work goes on (the program closing): the devices are told to stop first.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void TPlan_Window::Set_Lang()
{
    Form.Caption = Lang_Strings[Txt_Plan_Caption];
    for (const auto& t : Texts) this->*t.Control.*t.Property = Lang_Strings[t.Index];
    for (size_t c = 0; c < Column_Count; ++c) ASG_Columns[c].Caption = Lang_Strings[Column_Texts[c]];
    Btn_Cancel.Caption = Lang_Strings[Busy() ? Text_Cancel : Txt_Plan_Close];
}

void TPlan_Window::FormShow()
{
    Modal_Result = TModal_Result::None;
    Set_Lang();
    L_SW_Code.Caption = Workspace.SW_Code;
    Interfaces = Services.Network.List_Interfaces();
    std::erase_if(Interfaces, [](const TNet_Interface& i) { return !i.Up; });
    CB_Interface.Items.clear();
    for (const TNet_Interface& i : Interfaces) CB_Interface.Items.push_back(i.Name + (i.Address.empty() ? "" : " (" + i.Address + ")"));
    auto kept = std::find_if(Interfaces.begin(), Interfaces.end(), [&](const TNet_Interface& i) { return i.Name == Interface_Name; });
    CB_Interface.Item_Index = kept == Interfaces.end() ? -1 : static_cast<int>(kept - Interfaces.begin());
    Update_Enabled();
}

void TPlan_Window::CB_InterfaceChange()
{
    const int i = CB_Interface.Item_Index;
    if (Busy() || i < 0 || i >= static_cast<int>(Interfaces.size())) return;
    Interface_Name = Interfaces[static_cast<size_t>(i)].Name;
    Update_Enabled();
}

void TPlan_Window::Btn_OpenClick()
{
    if (Busy()) return;
    TSave_Request request = Csv_Request;
    request.Initial_Dir = Workspace.Work_Dir;
    const std::optional<std::string> path = Services.Open_Dialog.Execute(request);
    if (!path) return;
    const TPlan_Read read = Read_Plan_File(Lang_Strings, *path);
    if (!read.Faults.empty()) Services.Message_Box.Show_Error(Joined_Faults(Lang_Strings, read.Faults));
    if (read.Rows.empty() && !read.Faults.empty()) return;
    Rows = read.Rows;
    Progress.clear();
    Update_Enabled();
}

void TPlan_Window::Btn_SaveClick()
{
    if (Busy()) return;
    TSave_Request request = Csv_Request;
    request.Initial_Dir = Workspace.Work_Dir;
    request.File_Name = "plan.csv";
    const std::optional<std::string> path = Services.Save_Dialog.Execute(request);
    if (!path) return;
    if (TResult<> written = Write_Plan_File(*path, Rows); !written) Services.Message_Box.Show_Error(written.error());
}

void TPlan_Window::Btn_AddClick()
{
    if (Busy()) return;
    TPlan_Row row;
    row.Configuration = Workspace.Project_Name;
    Rows.push_back(row);
    Progress.clear();
    Update_Enabled();
}

void TPlan_Window::Cell_Edited(size_t row, size_t column, const std::string& text)
{
    if (Busy() || row >= Rows.size() || column >= std::size(Column_Cells)) return;
    const std::string fault = Plan_Cell_Fault(Lang_Strings, Column_Cells[column], text);
    if (!fault.empty()) {
        Services.Message_Box.Show_Error(fault);
        return;
    }
    Rows[row].*Column_Cells[column] = Column_Cells[column] == &TPlan_Row::Name_Of_Station ? Lower_Text(text) : text;
    Progress.clear();
}

std::unique_ptr<ICommission_Services> TPlan_Window::Open_Services()
{
    TRaw_Open opened = Services.Network.Open(Interface_Name, Dcp_Ether_Type);
    if (!opened.Port) {
        Services.Message_Box.Show_Error(Lang_Strings[851] + opened.Reason);
        return nullptr;
    }
    port_ = std::move(opened.Port);
    return Services.Make_Services(*port_, Workspace.Update_Tool);
}

std::optional<TIPv4> TPlan_Window::Own_Address() const
{
    auto it = std::find_if(Interfaces.begin(), Interfaces.end(), [&](const TNet_Interface& i) { return i.Name == Interface_Name; });
    return it == Interfaces.end() ? std::nullopt : Parse_IPv4(it->Address);
}

void TPlan_Window::Btn_FillClick()
{
    if (Busy() || Interface_Name.empty()) return;
    services_ = Open_Services();
    if (!services_) return;
    L_Status.Caption = Lang_Strings[Text_Searching];
    Begin([this] { found_ = services_->Search().Devices; }, [this] { Take_Found(found_); });
}

// The converters found that the plan does not hold yet, with what they answered and the open configuration.
void TPlan_Window::Take_Found(const std::vector<TDcp_Device>& found)
{
    L_Status.Caption.clear();
    for (const TDcp_Device& d : found) {
        if (!Is_Converter(d)) continue;
        const std::string mac = Mac_Text(d.Mac);
        if (std::any_of(Rows.begin(), Rows.end(), [&](const TPlan_Row& r) { return Parse_Mac_Text(r.Mac) == d.Mac; })) continue;
        TPlan_Row row{0, mac, d.Name_Of_Station, "", "", "", Workspace.Project_Name};
        if (d.Ip && d.Ip->Address != TIPv4{}) {
            row.Ip = IPv4_Text(d.Ip->Address);
            row.Mask = IPv4_Text(d.Ip->Mask);
            if (d.Ip->Gateway != TIPv4{} && d.Ip->Gateway != d.Ip->Address) row.Gateway = IPv4_Text(d.Ip->Gateway);
        }
        Rows.push_back(row);
    }
    if (found.empty()) L_Status.Caption = Lang_Strings[849];
    Progress.clear();
}

void TPlan_Window::Btn_StartClick()
{
    if (Busy() || Interface_Name.empty() || Rows.empty()) return;
    std::vector<TPlan_Row> numbered = Rows;
    for (size_t r = 0; r < numbered.size(); ++r) numbered[r].Line = static_cast<int>(r) + 1;
    const TPlan_Check check = Check_Plan(Workspace, Lang_Strings, numbered, Own_Address());
    if (!check.Passed()) {
        Services.Message_Box.Show_Error(Joined_Faults(Lang_Strings, check.Faults));
        return;
    }
    services_ = Open_Services();
    if (!services_) return;
    TCommission_Options options;
    options.Option = Update_Option_From_Index(Workspace.Update_Option);
    options.Read_Back = Workspace.Read_Back;
    options.Work_Dir = Join_Path(Workspace.Work_Dir, "COMMISSION");
    run_ = std::make_unique<TCommission>(Workspace, Lang_Strings, check.Targets, options, *services_);
    Progress = run_->Rows();
    L_Status.Caption.clear();
    Begin([this] { run_->Run(stop_); }, [this] {
        Progress = run_->Rows();
        const size_t done = static_cast<size_t>(std::count_if(Progress.begin(), Progress.end(), [](const TRow_Progress& p) { return p.State == TRow_State::Done; }));
        L_Status.Caption = Lang_Strings[Txt_Plan_Rows_Done] + std::to_string(done) + " / " + std::to_string(Progress.size());
    });
}

void TPlan_Window::Btn_Save_ResultClick()
{
    if (Busy() || !run_) return;
    TSave_Request request = Csv_Request;
    request.Initial_Dir = Workspace.Work_Dir;
    request.File_Name = "commissioning.csv";
    const std::optional<std::string> path = Services.Save_Dialog.Execute(request);
    if (!path) return;
    if (TResult<> written = Write_File_Atomic(*path, Result_Csv(Lang_Strings, *run_)); !written) Services.Message_Box.Show_Error(written.error());
}

void TPlan_Window::Btn_CancelClick()
{
    if (!Busy()) {
        Modal_Result = TModal_Result::Cancel;
        return;
    }
    stop_ = true;
    L_Status.Caption = Lang_Strings[Txt_Plan_Stopping];
}

void TPlan_Window::Begin(std::function<void()> work, std::function<void()> done)
{
    stop_ = false;
    finished_ = false;
    done_ = std::move(done);
    worker_ = std::thread([this, work = std::move(work)] {
        work();
        finished_ = true;
    });
    Update_Enabled();
}

void TPlan_Window::Timer_Tick()
{
    if (!Busy()) return;
    if (run_ && services_) Progress = run_->Rows();
    if (!finished_) return;
    worker_.join();
    port_.reset();
    services_.reset();
    if (done_) done_();
    done_ = nullptr;
    Update_Enabled();
}

std::vector<std::array<std::string, TPlan_Window::Column_Count>> TPlan_Window::Cells() const
{
    std::vector<std::array<std::string, Column_Count>> cells;
    for (size_t r = 0; r < Rows.size(); ++r) {
        std::array<std::string, Column_Count> line;
        for (size_t c = 0; c < std::size(Column_Cells); ++c) line[c] = Rows[r].*Column_Cells[c];
        if (r < Progress.size()) {
            line[6] = Progress[r].State == TRow_State::Done || Progress[r].Failure.empty() ? State_Text(Lang_Strings, Progress[r].State)
                                                                                           : State_Text(Lang_Strings, Progress[r].State) + ": " + Progress[r].Failure;
            line[Progress_Column] = std::to_string(Progress[r].Percent);
        }
        cells.push_back(line);
    }
    return cells;
}

void TPlan_Window::Update_Enabled()
{
    const bool idle = !Busy();
    CB_Interface.Enabled = idle;
    ASG_Plan.Enabled = idle;
    for (TControl* b : {&Btn_Open, &Btn_Add}) b->Enabled = idle;
    Btn_Save.Enabled = idle && !Rows.empty();
    Btn_Fill.Enabled = idle && !Interface_Name.empty();
    Btn_Start.Enabled = idle && !Interface_Name.empty() && !Rows.empty();
    Btn_Save_Result.Enabled = idle && run_ != nullptr && !Progress.empty();
    Btn_Cancel.Caption = Lang_Strings[idle ? Txt_Plan_Close : Text_Cancel];
}
