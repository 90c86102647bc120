// The discover command: lists the converters that answer an Identify on the interface.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>
#include <iostream>

#include "cli/Cli_Dcp.h"
#include "dcp/Dcp_Device_Text.h"
#include "dcp/Dcp_Responder.h"
#include "dcp/Dcp_Search.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"

namespace {

// The converters that answer an Identify on the interface, one a line as the search window lists them;
// other devices too with --all.
int Run_Discover(TCli_Context& context)
{
    TCli_Dcp_Args args;
    if (std::optional<int> usage = Cli_Read_Dcp_Args("discover", context.Args, true, args)) return *usage;
    if (!args.Rest.empty()) return Cli_Usage_Error("discover: unexpected argument '" + args.Rest[0] + "'");
    std::unique_ptr<IRaw_Ethernet_Port> port = Cli_Open_Dcp_Port(context, args.Interface);
    if (!port) return Exit_Failure;
    TSystem_Clock clock;
    TSleep_Event_Pump pump;
    const TDcp_Identify_Result result = Dcp_Identify({*port, clock, pump}, args.Name);
    if (result.Send_Error) return Cli_Failure(context.Lang_Strings[851] + *result.Send_Error);
    std::vector<TDcp_Device> found = result.Devices;
    if (!args.Has("--all")) std::erase_if(found, [](const TDcp_Device& d) { return !Is_Converter(d); });
    if (args.Has("--json")) {
        std::cout << "[";
        for (size_t i = 0; i < found.size(); ++i) std::cout << (i ? ",\n " : "") << Device_Json(found[i]);
        std::cout << "]\n";
    } else {
        for (const TDcp_Device& d : found) std::cout << Device_Line(d) << "\n";
    }
    if (found.empty()) return Cli_Failure(context.Lang_Strings[849]);
    return Cli_Printed("discover");
}

const TCli_Registrar Register_Discover({
    "discover",
    "--interface IF [--json] [--name NAME_OF_STATION] [--all]",
    "search the Ethernet interface IF for converters (PROFINET DCP Identify, to all or to the one station named) and "
    "list name of station, IP address, MAC address and device; --all lists other devices too; exit 1 when none answered",
    Run_Discover,
    false,
    true,
});

}  // namespace
