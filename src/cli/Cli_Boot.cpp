// The update window's logic for ro40210: messages on standard error, the echo check and the update tool.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Boot.h"

#include <iostream>

#include "common/UComon_Files.h"
#include "common/UComon_IPv4.h"
#include "common/UComon_Workspace_Place.h"
#include "platform/Program_Run.h"
#include "platform/Start_Program.h"

void TCli_Boot::TConsole_Box::Show_Error(const std::string& text) { std::cerr << command_ << ": " << text << "\n"; }
void TCli_Boot::TConsole_Box::Show_Warning(const std::string& text) { std::cerr << command_ << ": " << text << "\n"; }

TCli_Boot::TCli_Boot(TCli_Context& context, const std::string& command)
    : context_(context),
      command_(command),
      echo_(Create_Icmp_Echo_Client()),
      launcher_(Create_Process_Launcher()),
      box_(command),
      Boot(context.Workspace, context.Lang_Strings, TBoot_Services{*echo_, clock_, pump_, pump_, box_, *launcher_, no_windows_})
{
}

std::optional<int> TCli_Boot::Check_Tool_Workspace() const
{
    const TWorkspace& ws = context_.Workspace;
    // The tool reads the job of its own workspace: one that would read another job must not run.
    const std::string tool_reads = Locate_Workspace(From_Path(To_Path(ws.Update_Tool).parent_path())).Dir;
    if (tool_reads == ws.Work_Dir) return std::nullopt;
    return Cli_Failure(command_ + ": the update tool " + ws.Update_Tool + " reads its job in " + tool_reads + ", not in " + ws.Work_Dir +
                       "; put a copy of it there");
}

void TCli_Boot::Show(const std::string& address)
{
    Boot.FormShow();
    std::string p1, p2, p3, p4;
    Parse_IPv4_Text(address, p1, p2, p3, p4);
    Boot.E_IP1.Caption = p1;
    Boot.E_IP2.Caption = p2;
    Boot.E_IP3.Caption = p3;
    Boot.E_IP4.Caption = p4;
}

std::optional<int> TCli_Boot::Check_Device()
{
    if (Boot.Send_Ping()) return std::nullopt;
    return Cli_Failure(command_ + ": " + context_.Lang_Strings[Boot.ping_res == 2 ? 836 : 837]);
}

// The tool bounds its own run well within the configurator's wait, so this one needs none of its own.
int TCli_Boot::Run_Tool_Reporting_On_Error()
{
    // Beside the job, like the tool's log (a temporary name there would go as a killed writer's debris).
    const std::string out = Join_Path(context_.Workspace.Work_Dir, "Ethernet_Update.out");
    const std::string err = Join_Path(context_.Workspace.Work_Dir, "Ethernet_Update.err");
    const int result = Run_Program(context_.Workspace.Update_Tool, {"--no-window"}, out, err);
    for (const std::string& file : {out, err}) {
        std::cerr << Read_File(file).value_or("");
        std::error_code ignore;  // a file left behind is overwritten by the next run
        std::filesystem::remove(To_Path(file), ignore);
    }
    if (result < 0) return Cli_Failure(command_ + ": the update tool " + context_.Workspace.Update_Tool + " did not run to its end");
    return result == 0 ? Exit_Ok : Exit_Failure;
}

int TCli_Boot::Run_Tool(TReport report, const std::function<bool()>& stop_wanted)
{
    if (report == TReport::To_Error) return Run_Tool_Reporting_On_Error();
    std::cout.flush();
    const std::optional<int> result = Run_Program(*launcher_, clock_, pump_, context_.Workspace.Update_Tool, "--no-window", 1, stop_wanted);
    if (!result) return Cli_Failure(command_ + ": the update tool " + context_.Workspace.Update_Tool + " did not run to its end");
    return *result == 0 ? Exit_Ok : Exit_Failure;
}
