// The ports command: the serial ports of this machine with what their adapters say of themselves.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <cstdio>
#include <iostream>

#include "cli/Cli_Command.h"
#include "platform/Serial_Port.h"

namespace {

// One port a line: its name, its description and, for a USB adapter, vendor:product in hexadecimal.
int Run_Ports(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("ports: unexpected argument '" + context.Args[0] + "'");
    const auto ports = List_Serial_Ports();
    if (!ports) return Cli_Failure("ports: " + ports.error());
    for (const TSerial_Port_Info& p : ports.value()) {
        std::cout << p.Name << "\t" << p.Description;
        if (p.Usb_Vendor && p.Usb_Product) {
            char ids[16];
            std::snprintf(ids, sizeof ids, "%04x:%04x", *p.Usb_Vendor & 0xFFFF, *p.Usb_Product & 0xFFFF);
            std::cout << "\tUSB " << ids;
        }
        std::cout << "\n";
    }
    return Cli_Printed("ports");
}

const TCli_Registrar Register_Ports({
    "ports",
    "",
    "list the serial ports with their descriptions (and USB ids) for monitor --port",
    Run_Ports,
    false,
});

}  // namespace
