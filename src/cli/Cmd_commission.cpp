// The commission command: a plan's converters found, assigned, updated and verified, several at a time; and,
// with --watch, their names and addresses given back whenever they lose them.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <ctime>
#include <iostream>

#include "cli/Cli_Dcp.h"
#include "cli/Cli_Plan.h"
#include "common/UComon_Files.h"
#include "device/Commission_Report.h"
#include "device/Commission_Services.h"
#include "device/Plan_Watch.h"
#include "platform/Local_Time.h"
#include "platform/Stop_Request.h"

namespace {

const TCli_Dcp_Grammar Commission_Grammar{{"--parallel", "--option", "--read-back", "--report"}, {"--json", "--watch"}};
constexpr int Max_Parallel = 64;
constexpr int Watch_Interval_Ms = 3000;

// A whole number from low to high, or nullopt.
std::optional<int> Count(const std::string& text, int low, int high)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int n = std::stoi(text);
    return n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

std::optional<int> Read_Options(const TCli_Dcp_Args& args, TCommission_Options& options)
{
    const std::pair<const char*, std::pair<int, int>> ranges[] = {{"--parallel", {1, Max_Parallel}}, {"--option", {0, 2}}, {"--read-back", {0, 1}}};
    for (const auto& [name, range] : ranges) {
        if (!args.Values.count(name)) continue;
        const std::optional<int> n = Count(args.Values.at(name), range.first, range.second);
        if (!n) return Cli_Usage_Error("commission: " + std::string(name) + " takes a number from " + std::to_string(range.first) + " to " + std::to_string(range.second));
        if (std::string(name) == "--parallel") options.Parallel = *n;
        else if (std::string(name) == "--option") options.Option = Update_Option_From_Index(*n);
        else options.Read_Back = *n == 1;
    }
    return std::nullopt;
}

std::string Clock_Text()
{
    const std::tm t = Local_Time(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
    return text;
}

// Until stopped: a pass every few seconds, each event a line on standard output.
void Watch(ICommission_Services& services, const TLang_Strings& L, const std::vector<TPlan_Target>& targets, const std::atomic<bool>& stop)
{
    std::cout << Clock_Text() << " watching " << targets.size() << " converters\n" << std::flush;
    while (!stop) {
        for (const TWatch_Event& e : Watch_Pass(services, L, targets)) std::cout << Clock_Text() << " " << e.Text << "\n" << std::flush;
        for (int waited = 0; waited < Watch_Interval_Ms && !stop; waited += 100) services.Sleep(100);
    }
}

int Run_Commission(TCli_Context& context)
{
    TCli_Dcp_Args args;
    if (std::optional<int> usage = Cli_Read_Dcp_Args("commission", context.Args, Commission_Grammar, args)) return *usage;
    if (args.Rest.size() != 1) return Cli_Usage_Error("commission: one plan file expected");
    TCommission_Options options;
    if (std::optional<int> usage = Read_Options(args, options)) return *usage;
    const TPlan_Check check = Cli_Check_Plan(context, args.Rest[0], args.Interface);
    if (!check.Passed()) return Exit_Failure;  // nothing is sent for a plan with a fault
    std::unique_ptr<IRaw_Ethernet_Port> port = Cli_Open_Dcp_Port(context, args.Interface);
    if (!port) return Exit_Failure;
    options.Work_Dir = Join_Path(context.Workspace.Work_Dir, "COMMISSION");

    static std::atomic<bool> stop{false};
    Watch_Stop_Requests(stop);
    TSystem_Commission_Services services(*port, context.Workspace.Update_Tool);
    TCommission run(context.Workspace, context.Lang_Strings, check.Targets, options, services);
    const std::string report = args.Values.count("--report") ? args.Values.at("--report") : "";
    bool report_failed = false;
    run.On_Report = [&] {
        if (report.empty()) return;
        if (TResult<> written = Write_File_Atomic(report, Result_Csv(context.Lang_Strings, run)); !written && !report_failed) {
            std::cerr << "commission: the report cannot be written: " << written.error() << "\n";
            report_failed = true;
        }
    };
    run.Run(stop);
    std::cout << (args.Has("--json") ? Result_Json(context.Lang_Strings, run) : Result_Table(context.Lang_Strings, run)) << std::flush;
    if (args.Has("--watch")) Watch(services, context.Lang_Strings, check.Targets, stop);
    if (Cli_Printed("commission") != Exit_Ok || report_failed) return Exit_Failure;
    return run.Succeeded() ? Exit_Ok : Exit_Failure;
}

const TCli_Registrar Register_Commission({
    "commission",
    "--interface IF PLAN [--parallel N] [--option 0|1|2] [--read-back 0|1] [--json] [--report FILE] [--watch]",
    "commission the plan's converters: one search on IF, each row's converter found by its MAC, given the row's name "
    "and address (kept after restart) unless it has them, updated with its configuration's image holding them (the "
    "update tool, N at a time, default 8; option default 2, read back default 1), and verified; a table of the rows "
    "(and of devices outside the plan, never touched) on standard output and, as each row ends, in FILE (CSV); "
    "--watch then keeps giving converters that lost them their names and addresses until stopped; exit 0 only when "
    "every row succeeded",
    Run_Commission,
    false,
});

}  // namespace
