#include "app/UNew_Project.h"
#include "app/UTesseleFirmWare_Settings.h"
#include "cli/Cli_Command.h"

// Creates a configuration as the new-configuration window does and keeps it as the active one.
static int Run_New(TCli_Context& context)
{
    if (context.Args.size() != 1) return Cli_Usage_Error("new: exactly one NAME is needed");
    TWorkspace& ws = context.Workspace;
    // Tessel.xml names the configuration before its folder goes in place, so there is never a folder
    // that the settings do not know.
    TXml_Written failed;
    const auto record = [&](const TWorkspace& w) { return !(failed = Write_Setting_File(Settings_File_Path(w), w)); };
    if (std::optional<TProject_Refusal> refused = Create_Project(ws, context.Args[0], record))
        return Cli_Failure(refused->Message == Msg_Not_Recorded ? Write_Failure_Text(context.Lang_Strings, *failed)
                                                                : Refusal_Text(context.Lang_Strings, *refused));
    return Exit_Ok;
}

static const TCli_Registrar Register_New({
    "new",
    "NAME",
    "create the configuration NAME in PROJECTS (with its bin folder) and make it the active one",
    Run_New,
    false,
});
