#include <iostream>
#include <string>

#include "platform/Start_Program.h"
#include "cli/Cli_Update_Options.h"
#include "common/UComon_Files.h"
#include "common/UComon_IPv4.h"
#include "common/UComon_Workspace_Place.h"
#include "outputs/UBoot.h"
#include "outputs/USaveBincc.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/Stop_Request.h"
#include "platform/System_Clock.h"

namespace {

// The update window's message boxes, on standard error.
class TConsole_Message_Box final : public IMessage_Box {
public:
    void Show_Error(const std::string& text) override { std::cerr << "update: " << text << "\n"; }
    void Show_Warning(const std::string& text) override { std::cerr << "update: " << text << "\n"; }
    TAnswer Confirm(const std::string&, bool) override { return TAnswer::No; }
};

// The command has no windows to show (the search's list among them).
class TNo_Windows final : public IModal_Shower {
public:
    TModal_Result Show_Modal(TWindow_Id) override { return TModal_Result::Cancel; }
};

}  // namespace

// Step 6 without windows: bank.bin, the reachability check, the job, the tool without its window.
static int Run_Update(TCli_Context& context)
{
    TWorkspace& ws = context.Workspace;
    TUpdate_Job job;
    if (std::optional<int> usage = Cli_Read_Update_Options("update", context, job)) return *usage;
    // The tool reads the job of its own workspace: one that would read another job must not run.
    const std::string tool_reads = Locate_Workspace(From_Path(To_Path(ws.Update_Tool).parent_path())).Dir;
    if (tool_reads != ws.Work_Dir)
        return Cli_Failure("update: the update tool " + ws.Update_Tool + " reads its job in " + tool_reads + ", not in " +
                           ws.Work_Dir + "; put a copy of it there");
    const TBank_Build bank = Build_Bank_Image(ws);
    if (bank.Load.status == TXml_Load::Error) return Cli_Failure(bank.Load.error);
    if (std::optional<std::string> error = Write_Project_Bank_File(ws, bank.Bytes)) return Cli_Failure(*error);

    // Ctrl+C reaches the tool too; this side asks it to stop as well and waits for its clean end.
    static std::atomic<bool> stop{false};
    Watch_Stop_Requests(stop);
    std::unique_ptr<IEcho_Client> echo = Create_Icmp_Echo_Client();
    std::unique_ptr<IProcess_Launcher> launcher = Create_Process_Launcher();
    TSystem_Clock clock;
    TSleep_Event_Pump pump;
    TConsole_Message_Box box;
    TNo_Windows no_windows;
    TFBoot boot(ws, context.Lang_Strings, TBoot_Services{*echo, clock, pump, pump, box, *launcher, no_windows});
    boot.FormShow();
    std::string p1, p2, p3, p4;
    Parse_IPv4_Text(job.IP_Address_Dev, p1, p2, p3, p4);
    boot.E_IP1.Caption = p1;
    boot.E_IP2.Caption = p2;
    boot.E_IP3.Caption = p3;
    boot.E_IP4.Caption = p4;
    boot.CB_Update_Options.Item_Index = static_cast<int>(job.Option);
    boot.CB_Update_Option_Read_Back.Checked = job.Read_Back;
    if (!boot.Send_Ping()) return Cli_Failure("update: " + context.Lang_Strings[boot.ping_res == 2 ? 836 : 837]);
    if (stop) return Cli_Failure("update: cancelled before the update tool started");
    if (TXml_Written error = boot.Compile_XML_Parameter()) return Cli_Failure(Write_Failure_Text(context.Lang_Strings, *error));
    std::cout.flush();
    const std::optional<int> result =
        Run_Program(*launcher, clock, pump, ws.Update_Tool, "--no-window", 1, [] { return stop.exchange(false); });
    if (!result) return Cli_Failure("update: the update tool " + ws.Update_Tool + " did not run to its end");
    return *result == 0 ? Exit_Ok : Exit_Failure;
}

static const TCli_Registrar Register_Update({
    "update",
    "--ip ADDRESS [--option 0|1|2] [--read-back 0|1]",
    "update the device as the update window does: write bank.bin, check that the device answers an echo, write "
    "the job and run the update tool (beside the executable, else the installed one) without its window; exits with the tool's result, "
    "its report on standard output",
    Run_Update,
    true,
});
