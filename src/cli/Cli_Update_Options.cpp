// Reading of the update window's choices from the command line: --ip, --option, --read-back and others.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Update_Options.h"

#include "common/UComon_IPv4.h"

namespace {

// "0"/"1"-style option values; -1 when text is none of the allowed.
int Choice(const std::string& text, int count)
{
    for (int k = 0; k < count; ++k)
        if (text == std::to_string(k)) return k;
    return -1;
}

}  // namespace

std::optional<int> Cli_Read_Update_Options(const std::string& command, const TCli_Context& context, TUpdate_Job& job,
                                           std::map<std::string, std::string*> further)
{
    const TWorkspace& ws = context.Workspace;
    std::string ip, option = std::to_string(ws.Update_Option), read_back = ws.Read_Back ? "1" : "0";
    further.insert({{"--ip", &ip}, {"--option", &option}, {"--read-back", &read_back}});
    if (std::optional<int> usage = Cli_Read_Options(command, context.Args, further)) return usage;
    std::string p1, p2, p3, p4;
    if (!Parse_IPv4_Text(ip, p1, p2, p3, p4)) return Cli_Usage_Error(command + ": --ip needs an IPv4 address, got '" + ip + "'");
    const int option_index = Choice(option, 3), read_back_flag = Choice(read_back, 2);
    if (option_index < 0) return Cli_Usage_Error(command + ": --option must be 0, 1 or 2");
    if (read_back_flag < 0) return Cli_Usage_Error(command + ": --read-back must be 0 or 1");
    job = {p1 + "." + p2 + "." + p3 + "." + p4, Update_Option_From_Index(option_index), read_back_flag == 1};
    return std::nullopt;
}
