// Commissioning the converters of a plan: one search, each row's converter found by its MAC address, given
// its name and address, updated with its own image through its own update tool, and verified; several at once.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dcp/Dcp_Search.h"
#include "device/Plan_Check.h"
#include "outputs/UBoot_Job.h"
#include "platform/Process_Launcher.h"

// What the run needs from the network, the update tool and the clock; the real ones and tests' fakes.
class ICommission_Services {
public:
    virtual ~ICommission_Services() = default;
    virtual TDcp_Identify_Result Search() = 0;
    virtual TDcp_Set_Result Set(const TMac_Address& device, const TDcp_Assignment& assignment) = 0;
    // The update tool on the job, its report to log and its standard output and error to out and err.
    virtual std::unique_ptr<IRunning_Process> Start_Tool(const std::string& job, const std::string& log, const std::string& out,
                                                         const std::string& err) = 0;
    virtual uint64_t Now_Ms() = 0;
    virtual void Sleep(int ms) = 0;
};

// A row's state; the texts from Txt_Row_State_First follow this order.
enum class TRow_State { Waiting, Not_Found, Assigning, Updating, Verifying, Done, Failed, Cancelled };
// Whether a step was taken: not (yet), done, failed, or not needed (the converter already had it).
enum class TStep { Open, Done, Failed, Not_Needed };

struct TRow_Progress {
    TRow_State State = TRow_State::Waiting;
    int Percent = 0;
    bool Found = false;
    TStep Assigned = TStep::Open, Updated = TStep::Open, Verified = TStep::Open;
    double Seconds = 0;
    std::string Failure;  // what failed, in the user's language
    bool Finished() const;
};

struct TCommission_Options {
    TUpdate_Option Option = TUpdate_Option::Configuration;
    bool Read_Back = true;
    int Parallel = 8;
    std::string Work_Dir;  // each row's image, job, log and tool output go into a folder of its own here
};

class TCommission {
public:
    TCommission(const TWorkspace& ws, const TLang_Strings& Lang_Strings, std::vector<TPlan_Target> targets,
                TCommission_Options options, ICommission_Services& services);

    // The whole run; stop (set from anywhere) ends it early with every device left as the update tool
    // leaves a stopped update. Call once.
    void Run(const std::atomic<bool>& stop);

    // Copies of the state, safe to take from another thread while the run goes on.
    std::vector<TRow_Progress> Rows() const;
    std::vector<TDcp_Device> Not_In_Plan() const;
    const std::vector<TPlan_Target>& Targets() const { return targets_; }
    bool Succeeded() const;
    // Told (on the run's thread) once at the start, each time a row has finished, and once at the end: the
    // moments a report of the rows is written.
    std::function<void()> On_Report;
    // The folder a row's files go to.
    std::string Row_Dir(size_t row) const;

private:
    struct TUpdating {
        size_t Row;
        std::unique_ptr<IRunning_Process> Tool;
    };
    void Search(const std::atomic<bool>& stop);
    void Assign(size_t row, const TDcp_Device& device);
    void Start_Update(size_t row, std::vector<TUpdating>& running);
    void Update_All(const std::atomic<bool>& stop);
    bool Poll(TUpdating& u, bool stopping);
    void Verify(const std::atomic<bool>& stop);
    void Finish(size_t row, TRow_State state, const std::string& failure = "");
    void Set_Row(size_t row, const std::function<void(TRow_Progress&)>& change);
    std::string Tool_Out(size_t row) const;

    const TWorkspace ws_;
    const TLang_Strings& L_;
    const std::vector<TPlan_Target> targets_;
    const TCommission_Options options_;
    ICommission_Services& services_;
    std::vector<TDcp_Device> found_;           // the search's answer, by row; the MAC all zero when missing
    std::vector<uint64_t> started_ms_;
    mutable std::mutex mutex_;
    std::vector<TRow_Progress> rows_;
    std::vector<TDcp_Device> not_in_plan_;
};

// The yes/no/"-" text of a step, the state's text.
std::string Step_Text(const TLang_Strings& Lang_Strings, TStep step);
std::string State_Text(const TLang_Strings& Lang_Strings, TRow_State state);

// The percent of the last transfer line the update tool printed ("(42%)"); with a read back, the write is
// the first half and the read the second.
int Tool_Percent(const std::string& output, bool read_back);
// Why the tool failed: the text of its last "Result: " line, else its last line.
std::string Tool_Failure(const std::string& output);
