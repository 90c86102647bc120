// Commissioning a plan's converters: search, assign, update in parallel through the tool, verify.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Commission.h"

#include <algorithm>

#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "dcp/Dcp_Responder.h"
#include "device/Plan_Image.h"
#include "device/Plan_Texts.h"

namespace {

constexpr int Poll_Ms = 100;
// A device busy or just back in its application may miss one search; a search is asked this often.
constexpr int Verify_Searches = 3;

// Without a gateway a device may tell none (0.0.0.0), its own address or, from its image, all ones.
bool Gateway_Matches(const TDcp_Ip_Suite& ip, const TPlan_Target& t)
{
    if (t.Has_Gateway) return ip.Gateway == t.Ip.Gateway;
    return ip.Gateway == TIPv4{} || ip.Gateway == TIPv4{255, 255, 255, 255} || ip.Gateway == ip.Address;
}

bool Holds_Target(const TDcp_Device& d, const TPlan_Target& t)
{
    return d.Name_Of_Station == t.Name_Of_Station && d.Ip && d.Ip->Address == t.Ip.Address && d.Ip->Mask == t.Ip.Mask && Gateway_Matches(*d.Ip, t);
}

std::string Mac_Folder(const TMac_Address& mac)
{
    std::string text = Mac_Text(mac);
    std::replace(text.begin(), text.end(), ':', '-');  // ":" is no file name character everywhere
    return text;
}

}  // namespace

bool TRow_Progress::Finished() const
{
    return State == TRow_State::Not_Found || State == TRow_State::Done || State == TRow_State::Failed || State == TRow_State::Cancelled;
}

std::string Step_Text(const TLang_Strings& L, TStep step)
{
    if (step == TStep::Done) return L[Txt_Row_State_First + 8];
    if (step == TStep::Failed) return L[Txt_Row_State_First + 9];
    return "-";
}

std::string State_Text(const TLang_Strings& L, TRow_State state) { return L[Txt_Row_State_First + static_cast<int>(state)]; }

int Tool_Percent(const std::string& output, bool read_back)
{
    const std::vector<std::string> lines = Nonempty_Lines(output);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const size_t close = it->rfind("%)");
        const size_t open = it->rfind('(', close);
        if (close == std::string::npos || open == std::string::npos) continue;
        const int percent = std::clamp(std::atoi(it->c_str() + open + 1), 0, 100);
        if (!read_back) return percent;
        return it->find("written") != std::string::npos ? percent / 2 : 50 + percent / 2;
    }
    return 0;
}

std::string Tool_Failure(const std::string& output)
{
    const std::vector<std::string> lines = Nonempty_Lines(output);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("Result: ", 0) == 0) return it->substr(8);
    return lines.empty() ? "" : lines.back();
}

TCommission::TCommission(const TWorkspace& ws, const TLang_Strings& Lang_Strings, std::vector<TPlan_Target> targets,
                         TCommission_Options options, ICommission_Services& services)
    : ws_(ws), L_(Lang_Strings), targets_(std::move(targets)), options_(std::move(options)), services_(services),
      found_(targets_.size()), started_ms_(targets_.size()), rows_(targets_.size())
{
}

std::vector<TRow_Progress> TCommission::Rows() const
{
    std::lock_guard lock(mutex_);
    return rows_;
}

std::vector<TDcp_Device> TCommission::Not_In_Plan() const
{
    std::lock_guard lock(mutex_);
    return not_in_plan_;
}

bool TCommission::Succeeded() const
{
    std::lock_guard lock(mutex_);
    return std::all_of(rows_.begin(), rows_.end(), [](const TRow_Progress& r) { return r.State == TRow_State::Done; });
}

std::string TCommission::Row_Dir(size_t row) const { return Join_Path(options_.Work_Dir, Mac_Folder(targets_[row].Mac)); }
std::string TCommission::Tool_Out(size_t row) const { return Join_Path(Row_Dir(row), "Ethernet_Update.out"); }

void TCommission::Set_Row(size_t row, const std::function<void(TRow_Progress&)>& change)
{
    std::lock_guard lock(mutex_);
    // A row's time runs from its assign to the end of its update; the verification is one search for all.
    const bool updated = rows_[row].Updated == TStep::Done;
    change(rows_[row]);
    if (started_ms_[row] && !updated) rows_[row].Seconds = static_cast<double>(services_.Now_Ms() - started_ms_[row]) / 1000.0;
}

void TCommission::Finish(size_t row, TRow_State state, const std::string& failure)
{
    Set_Row(row, [&](TRow_Progress& p) {
        p.State = state;
        if (p.Failure.empty()) p.Failure = failure;
        if (state == TRow_State::Done) p.Percent = 100;
    });
    if (On_Report) On_Report();
}

void TCommission::Run(const std::atomic<bool>& stop)
{
    if (On_Report) On_Report();
    Search(stop);
    for (size_t r = 0; r < targets_.size(); ++r) {
        if (Rows()[r].Finished()) continue;
        if (stop) Finish(r, TRow_State::Cancelled, L_[Txt_Fail_Cancelled]);
        else Assign(r, found_[r]);
    }
    Update_All(stop);
    Verify(stop);
    if (On_Report) On_Report();
}

// One search for all rows, asked again (up to Verify_Searches) while a row's converter has not answered: one
// busy device may miss a window. Devices outside the plan are only listed.
void TCommission::Search(const std::atomic<bool>& stop)
{
    std::optional<std::string> send_error;
    for (int pass = 0; pass < Verify_Searches && !stop; ++pass) {
        const TDcp_Identify_Result result = services_.Search();
        send_error = result.Send_Error;
        for (const TDcp_Device& d : result.Devices) {
            const auto it = std::find_if(targets_.begin(), targets_.end(), [&](const TPlan_Target& t) { return t.Mac == d.Mac; });
            std::lock_guard lock(mutex_);
            if (it == targets_.end()) {
                Merge_Device(not_in_plan_, d);
                continue;
            }
            const size_t r = static_cast<size_t>(it - targets_.begin());
            found_[r] = d;
            rows_[r].Found = true;
        }
        const std::vector<TRow_Progress> rows = Rows();
        if (send_error || std::all_of(rows.begin(), rows.end(), [](const TRow_Progress& p) { return p.Found; })) break;
    }
    for (size_t r = 0; r < targets_.size(); ++r)
        if (!Rows()[r].Found && !stop) Finish(r, TRow_State::Not_Found, send_error ? L_[851] + *send_error : L_[Txt_Fail_Not_Found]);
}

// Name and address, kept after a restart, unless the device has them already; never an address that another
// device answered the search with.
void TCommission::Assign(size_t r, const TDcp_Device& device)
{
    const TPlan_Target& t = targets_[r];
    started_ms_[r] = services_.Now_Ms();
    if (Holds_Target(device, t)) {
        Set_Row(r, [](TRow_Progress& p) { p.Assigned = TStep::Not_Needed; });
        return;
    }
    Set_Row(r, [](TRow_Progress& p) { p.State = TRow_State::Assigning; });
    auto holder = std::find_if(found_.begin(), found_.end(), [&](const TDcp_Device& d) { return d.Mac != t.Mac && d.Ip && d.Ip->Address == t.Ip.Address; });
    const std::vector<TDcp_Device> others = Not_In_Plan();
    const auto stranger = std::find_if(others.begin(), others.end(), [&](const TDcp_Device& d) { return d.Ip && d.Ip->Address == t.Ip.Address; });
    if (holder != found_.end() || stranger != others.end()) {
        const TDcp_Device& h = holder != found_.end() ? *holder : *stranger;
        Set_Row(r, [](TRow_Progress& p) { p.Assigned = TStep::Failed; });
        return Finish(r, TRow_State::Failed, L_[Txt_Fail_Address_Held] + IPv4_Text(t.Ip.Address) + " (" + Mac_Text(h.Mac) + ")");
    }
    const TDcp_Set_Result set = services_.Set(t.Mac, {t.Ip, t.Name_Of_Station, true});
    if (!set.Confirmed()) {
        Set_Row(r, [](TRow_Progress& p) { p.Assigned = TStep::Failed; });
        return Finish(r, TRow_State::Failed, L_[Txt_Fail_Assign] + Dcp_Set_Message(L_, set));
    }
    Set_Row(r, [](TRow_Progress& p) { p.Assigned = TStep::Done; });
}

// The row's image from its configuration, its job beside it, and the tool started on them.
void TCommission::Start_Update(size_t r, std::vector<TUpdating>& running)
{
    const TPlan_Target& t = targets_[r];
    const TBank_Build bank = Build_Plan_Image(Configuration_Workspace(ws_, t.Row.Configuration), t);
    TWorkspace row_ws = ws_;
    row_ws.Project_Dir = Row_Dir(r);
    const std::string job = Join_Path(row_ws.Project_Dir, Update_Job_File_Name);
    if (bank.Load.status == TXml_Load::Error) {
        Finish(r, TRow_State::Failed, L_[Txt_Fail_Image] + bank.Load.error);
        return;
    }
    if (TResult<> written = Write_Project_Bank_File(row_ws, bank.Bytes); !written) {
        Finish(r, TRow_State::Failed, L_[Txt_Fail_Image] + written.error());
        return;
    }
    if (TXml_Written written = Write_Update_Job(row_ws, {IPv4_Text(t.Ip.Address), options_.Option, options_.Read_Back}, job); !written) {
        Finish(r, TRow_State::Failed, L_[Txt_Fail_Image] + Write_Failure_Text(L_, written.error()));
        return;
    }
    std::unique_ptr<IRunning_Process> tool =
        services_.Start_Tool(job, Join_Path(row_ws.Project_Dir, Update_Log_File_Name), Tool_Out(r), Join_Path(row_ws.Project_Dir, "Ethernet_Update.err"));
    if (!tool) {
        Finish(r, TRow_State::Failed, L_[Txt_Fail_Tool] + ws_.Update_Tool);
        return;
    }
    Set_Row(r, [](TRow_Progress& p) { p.State = TRow_State::Updating; });
    running.push_back({r, std::move(tool)});
}

// True once the row's tool has ended.
bool TCommission::Poll(TUpdating& u, bool stopping)
{
    const bool ended = u.Tool->Has_Exited();
    const std::string out = Read_File(Tool_Out(u.Row)).value_or("");
    if (!ended) {
        const int percent = Tool_Percent(out, options_.Read_Back);
        Set_Row(u.Row, [&](TRow_Progress& p) { p.Percent = std::max(p.Percent, percent); });
        return false;
    }
    if (u.Tool->Exit_Code() == 0) {
        Set_Row(u.Row, [](TRow_Progress& p) {
            p.Updated = TStep::Done;
            p.Percent = 100;
            p.State = TRow_State::Verifying;
        });
        return true;
    }
    Set_Row(u.Row, [](TRow_Progress& p) { p.Updated = TStep::Failed; });
    if (stopping) Finish(u.Row, TRow_State::Cancelled, L_[Txt_Fail_Cancelled]);
    else Finish(u.Row, TRow_State::Failed, L_[Txt_Fail_Tool] + Tool_Failure(out));
    return true;
}

// At most Parallel tools at a time; a stop asks each running tool to stop and starts no more.
void TCommission::Update_All(const std::atomic<bool>& stop)
{
    std::vector<size_t> queue;
    for (size_t r = 0; r < targets_.size(); ++r)
        if (!Rows()[r].Finished()) queue.push_back(r);
    std::reverse(queue.begin(), queue.end());
    std::vector<TUpdating> running;
    bool stopping = false;
    while (!queue.empty() || !running.empty()) {
        if (stop && !stopping) {
            stopping = true;
            for (TUpdating& u : running) u.Tool->Request_Stop();
            for (size_t r : queue) Finish(r, TRow_State::Cancelled, L_[Txt_Fail_Cancelled]);
            queue.clear();
        }
        while (!queue.empty() && static_cast<int>(running.size()) < std::max(1, options_.Parallel)) {
            const size_t r = queue.back();
            queue.pop_back();
            Start_Update(r, running);
        }
        std::erase_if(running, [&](TUpdating& u) { return Poll(u, stopping); });
        if (!running.empty()) services_.Sleep(Poll_Ms);
    }
}

// The devices answer with the plan's name and address once updated; a stop leaves them unverified.
void TCommission::Verify(const std::atomic<bool>& stop)
{
    std::vector<size_t> open;
    for (size_t r = 0; r < targets_.size(); ++r)
        if (Rows()[r].State == TRow_State::Verifying) open.push_back(r);
    for (int pass = 0; pass < Verify_Searches && !open.empty() && !stop; ++pass) {
        const TDcp_Identify_Result result = services_.Search();
        std::erase_if(open, [&](size_t r) {
            const auto it = std::find_if(result.Devices.begin(), result.Devices.end(), [&](const TDcp_Device& d) { return d.Mac == targets_[r].Mac; });
            if (it == result.Devices.end()) return false;
            const bool holds = Holds_Target(*it, targets_[r]);
            Set_Row(r, [&](TRow_Progress& p) { p.Verified = holds ? TStep::Done : TStep::Failed; });
            Finish(r, holds ? TRow_State::Done : TRow_State::Failed, holds ? "" : L_[Txt_Fail_Verify]);
            return true;
        });
    }
    for (size_t r : open) {
        Set_Row(r, [](TRow_Progress& p) { p.Verified = TStep::Failed; });
        Finish(r, stop ? TRow_State::Cancelled : TRow_State::Failed, L_[stop ? Txt_Fail_Cancelled : Txt_Fail_Verify]);
    }
}
