// The update command: step 6 without windows, from bank.bin to the update tool's run.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Boot.h"
#include "cli/Cli_Check.h"
#include "cli/Cli_Update_Options.h"
#include "outputs/USaveBincc.h"
#include "platform/Stop_Request.h"

// Step 6 without windows: bank.bin, the reachability check, the job, the tool without its window.
static int Run_Update(TCli_Context& context)
{
    TWorkspace& ws = context.Workspace;
    TUpdate_Job job;
    if (std::optional<int> usage = Cli_Read_Update_Options("update", context, job)) return *usage;
    TCli_Boot cli(context, "update");
    if (std::optional<int> refused = cli.Check_Tool_Workspace()) return *refused;
    const TProject_Files files(ws);
    if (!Configuration_Passes_Checks(context, files)) return Exit_Failure;
    // Which configuration goes, so that another workspace's or another active one is never sent unnoticed.
    if (const std::string sent = Sent_Configuration_Text(context.Lang_Strings, ws, job.Option); !sent.empty())
        std::cerr << "update: " << sent << "\n";
    const TBank_Build bank = Build_Bank_Image(files);
    if (bank.Load.status == TXml_Load::Error) return Cli_Failure(bank.Load.error);
    if (TResult<> written = Write_Project_Bank_File(ws, bank.Bytes); !written) return Cli_Failure(written.error());

    // Ctrl+C reaches the tool too; this side asks it to stop as well and waits for its clean end.
    static std::atomic<bool> stop{false};
    Watch_Stop_Requests(stop);
    cli.Show(job.IP_Address_Dev);
    cli.Boot.CB_Update_Options.Item_Index = static_cast<int>(job.Option);
    cli.Boot.CB_Update_Option_Read_Back.Checked = job.Read_Back;
    if (!cli.Boot.Check_Files()) return Exit_Failure;
    if (std::optional<int> silent = cli.Check_Device()) return *silent;
    if (stop) return Cli_Failure("update: cancelled before the update tool started");
    if (int rc = Cli_Written(context, cli.Boot.Compile_XML_Parameter()); rc != Exit_Ok) return rc;
    return cli.Run_Tool(TCli_Boot::TReport::To_Output, [] { return stop.exchange(false); });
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
