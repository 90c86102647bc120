// The list command: the configurations in PROJECTS as the open-configuration window lists them.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "app/UOpenConf.h"
#include "cli/Cli_Command.h"

// The configurations as the open-configuration window lists them, one a line.
static int Run_List(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("list: no arguments expected");
    for (const std::string& name : List_Configurations(context.Workspace.Projects_Dir)) std::cout << name << "\n";
    return Cli_Printed("list");
}

static const TCli_Registrar Register_List({
    "list",
    "",
    "list the configurations in PROJECTS, in name order",
    Run_List,
    false,
    true,
});
