#include "app/UNew_Project.h"
#include "app/UTesseleFirmWare_Settings.h"
#include "cli/Cli_Command.h"

// Creates a configuration as the new-configuration window does and keeps it as the active one.
static int Run_New(TCli_Context& context)
{
    if (context.Args.size() != 1) return Cli_Usage_Error("new: exactly one NAME is needed");
    TWorkspace& ws = context.Workspace;
    if (std::optional<int> refused = Create_Project(ws, context.Args[0])) return Cli_Failure(context.Lang_Strings[*refused]);
    if (TXml_Written failed = Write_Setting_File(Settings_File_Path(ws), ws))
        return Cli_Failure(Write_Failure_Text(context.Lang_Strings, *failed));
    return Exit_Ok;
}

static const TCli_Registrar Register_New({
    "new",
    "NAME",
    "create the configuration NAME in PROJECTS (with its bin folder) and make it the active one",
    Run_New,
    false,
});
