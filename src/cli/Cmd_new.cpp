#include "app/UNew_Project.h"
#include "app/UTesseleFirmWare_Settings.h"
#include "cli/Cli_Command.h"
#include "platform/Folder_Lock.h"

// Creates a configuration as the new-configuration window does and keeps it as the active one.
static int Run_New(TCli_Context& context)
{
    if (context.Args.size() != 1) return Cli_Usage_Error("new: exactly one NAME is needed");
    TWorkspace& ws = context.Workspace;
    // The folder goes in place first, then Tessel.xml names it. Tessel.xml is read again under the
    // workspace's lock and only the active configuration changes, so what another run wrote since stays.
    const TFolder_Lock lock(ws.Work_Dir);
    TXml_Written failed;
    const auto record = [&](const TWorkspace& w) {
        const std::string path = Settings_File_Path(w);
        TWorkspace stored = w;
        Read_Setting_File(path, stored);
        stored.Project_Name = w.Project_Name;
        return !(failed = Write_Setting_File(path, stored));
    };
    if (std::optional<TProject_Refusal> refused = Create_Project(ws, context.Args[0], record)) {
        if (refused->Index == Msg_Not_Recorded) return Cli_Failure(Write_Failure_Text(context.Lang_Strings, *failed));
        return Cli_Failure(refused->Reason.empty() ? context.Lang_Strings[refused->Index] : refused->Reason);
    }
    return Exit_Ok;
}

static const TCli_Registrar Register_New({
    "new",
    "NAME",
    "create the configuration NAME in PROJECTS (with its bin folder) and make it the active one",
    Run_New,
    false,
});
