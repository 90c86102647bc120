#include <iostream>
#include <string>

#include "cli/Cli_Command.h"
#include "common/UComon_Files.h"
#include "common/UComon_IPv4.h"
#include "outputs/UBoot_Job.h"

namespace {

// "0"/"1"-style option values; -1 when text is none of the allowed.
int Choice(const std::string& text, int count)
{
    for (int k = 0; k < count; ++k)
        if (text == std::to_string(k)) return k;
    return -1;
}

}  // namespace

// Writes the update job as the update window would after an answered check; sends no echo.
static int Run_Job(TCli_Context& context)
{
    const TWorkspace& ws = context.Workspace;
    std::string ip, option = std::to_string(ws.Update_Option), read_back = ws.Read_Back ? "1" : "0";
    std::string file = Join_Path(ws.Exe_Dir, Update_Job_File_Name);
    if (std::optional<int> usage = Cli_Read_Options(
            "job", context.Args, {{"--ip", &ip}, {"--option", &option}, {"--read-back", &read_back}, {"-o", &file}}))
        return *usage;
    std::string p1, p2, p3, p4;
    if (!Parse_IPv4_Text(ip, p1, p2, p3, p4)) return Cli_Usage_Error("job: --ip needs an IPv4 address, got '" + ip + "'");
    const int option_index = Choice(option, 3), read_back_flag = Choice(read_back, 2);
    if (option_index < 0) return Cli_Usage_Error("job: --option must be 0, 1 or 2");
    if (read_back_flag < 0) return Cli_Usage_Error("job: --read-back must be 0 or 1");
    TUpdate_Job job{p1 + "." + p2 + "." + p3 + "." + p4, Update_Option_From_Index(option_index), read_back_flag == 1};
    if (TXml_Written error = Write_Update_Job(ws, job, file)) return Cli_Failure(Write_Failure_Text(context.Lang_Strings, *error));
    std::cout << file << "\n";
    return Exit_Ok;
}

static const TCli_Registrar Register_Job({
    "job",
    "--ip ADDRESS [--option 0|1|2] [--read-back 0|1] [-o FILE]",
    "write the update job Ethernet_Update.xml (default beside the executable; option 0 firmware + configuration, "
    "1 firmware, 2 configuration); sends no echo and starts no tool",
    Run_Job,
    true,
});
