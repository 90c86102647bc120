// The reset command: resets the converter with a given MAC address to its factory settings.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Dcp.h"
#include "dcp/Dcp_Search.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"

namespace {

// Resets the converter with that MAC address to its factory settings; exit 0 once it confirmed.
int Run_Reset(TCli_Context& context)
{
    TCli_Dcp_Args args;
    if (std::optional<int> usage = Cli_Read_Dcp_Args("reset", context.Args, TCli_Dcp_Grammar{{}, {"--all"}}, args)) return *usage;
    TMac_Address mac;
    if (std::optional<int> usage = Cli_Read_Device_Mac("reset", args, mac)) return *usage;
    const TDcp_Reset_Mode mode = args.Has("--all") ? TDcp_Reset_Mode::All_Data : TDcp_Reset_Mode::Communication;
    std::unique_ptr<IRaw_Ethernet_Port> port = Cli_Open_Dcp_Port(context, args.Interface);
    if (!port) return Exit_Failure;
    TSystem_Clock clock;
    TSleep_Event_Pump pump;
    const std::string message = Dcp_Set_Message(context.Lang_Strings, Dcp_Set({*port, clock, pump}, Reset_Request({}, mac, 0, mode)));
    return message.empty() ? Exit_Ok : Cli_Failure(message);
}

const TCli_Registrar Register_Reset({
    "reset",
    "--interface IF MAC [--all]",
    "reset the converter with that MAC address to its factory settings (PROFINET DCP Set, Reset to factory): no "
    "address, no name of station; --all clears all its stored data; exit 1 on a refusal or no answer",
    Run_Reset,
    false,
});

}  // namespace
