// The job command: writes the update job as the update window would, without an echo check.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>
#include <string>

#include "cli/Cli_Check.h"
#include "cli/Cli_Update_Options.h"
#include "common/UComon_Files.h"

// Writes the update job as the update window would after an answered check; sends no echo.
static int Run_Job(TCli_Context& context)
{
    std::string file = Join_Path(context.Workspace.Work_Dir, Update_Job_File_Name);
    TUpdate_Job job;
    if (std::optional<int> usage = Cli_Read_Update_Options("job", context, job, {{"-o", &file}})) return *usage;
    if (!Configuration_Passes_Checks(context, TProject_Files(context.Workspace))) return Exit_Failure;
    if (const std::string sent = Sent_Configuration_Text(context.Lang_Strings, context.Workspace, job.Option); !sent.empty())
        std::cerr << "job: " << sent << "\n";
    return Cli_Wrote_File(context, Write_Update_Job(context.Workspace, job, file), file);
}

static const TCli_Registrar Register_Job({
    "job",
    "--ip ADDRESS [--option 0|1|2] [--read-back 0|1] [-o FILE]",
    "write the update job Ethernet_Update.xml (default in the workspace folder; option 0 firmware + configuration, "
    "1 firmware, 2 configuration); sends no echo and starts no tool",
    Run_Job,
    true,
});
