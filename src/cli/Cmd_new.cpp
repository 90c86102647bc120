// ro40210 new: creates a configuration as the new-configuration window does and makes it active.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Workspace.h"

// Creates a configuration as the new-configuration window does and keeps it as the active one.
static int Run_New(TCli_Context& context)
{
    if (context.Args.size() != 1) return Cli_Usage_Error("new: exactly one NAME is needed");
    return Cli_Create_Project(context, context.Args[0]);
}

static const TCli_Registrar Register_New({
    "new",
    "NAME",
    "create the configuration NAME in PROJECTS (with its bin folder) and make it the active one",
    Run_New,
    false,
});
