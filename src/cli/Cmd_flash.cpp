// The flash command: lets the converter with a given MAC address flash its LED.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Dcp.h"
#include "dcp/Dcp_Search.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"

namespace {

// Lets the converter with that MAC address flash its LED; exit 0 once it confirmed.
int Run_Flash(TCli_Context& context)
{
    TCli_Dcp_Args args;
    if (std::optional<int> usage = Cli_Read_Dcp_Args("flash", context.Args, false, args)) return *usage;
    TMac_Address mac;
    if (std::optional<int> usage = Cli_Read_Device_Mac("flash", args, mac)) return *usage;
    std::unique_ptr<IRaw_Ethernet_Port> port = Cli_Open_Dcp_Port(context, args.Interface);
    if (!port) return Exit_Failure;
    TSystem_Clock clock;
    TSleep_Event_Pump pump;
    const TDcp_Signal_Result result = Dcp_Signal({*port, clock, pump}, mac);
    if (result.Send_Error) return Cli_Failure(context.Lang_Strings[851] + *result.Send_Error);
    return result.Confirmed ? Exit_Ok : Cli_Failure(context.Lang_Strings[849]);
}

const TCli_Registrar Register_Flash({
    "flash",
    "--interface IF MAC",
    "let the converter with that MAC address flash its LED (PROFINET DCP Set, Control/Signal); exit 1 when it did "
    "not answer",
    Run_Flash,
    false,
    true,
});

}  // namespace
