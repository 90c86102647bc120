// The where command: shows the workspace folder, the language folders and the update tool in use.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Command.h"

// Where this program keeps its files, as the configurator would find them.
static int Run_Where(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("where: no arguments expected");
    const TWorkspace& ws = context.Workspace;
    std::cout << "workspace\t" << ws.Work_Dir << "\nlanguages\t" << ws.Language_Dir << "\nshipped languages\t"
              << ws.Shipped_Language_Dir << "\nupdate tool\t" << ws.Update_Tool << "\n";
    return Cli_Printed("where");
}

static const TCli_Registrar Register_Where({
    "where",
    "",
    "show the workspace folder, the language folders and the update tool in use",
    Run_Where,
    false,
    true,
});
