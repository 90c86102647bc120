#include "cli/Cli_Workspace.h"

#include <iostream>

#include "app/UProject_Folder.h"
#include "app/UTesseleFirmWare_Startup.h"
#include "common/UComon_Files.h"

namespace {

constexpr int Msg_Project_Not_Valid = 18;

// The folder as the configurator keeps Work_Dir: without a trailing separator.
std::string Without_Trailing_Separator(std::string dir)
{
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == Path_Sep)) dir.pop_back();
    return dir;
}

}  // namespace

int Cli_Open_Workspace(TCli_Context& context, const std::string& dir, bool needs_project)
{
    const std::string& project = context.Project_Option;
    if (!project.empty() && !Project_Name_Allowed(project))
        return Cli_Usage_Error("--project: '" + project + "' is not a configuration name");
    const std::string exe_dir = Executable_Dir();
    const std::string named = Without_Trailing_Separator(dir);
    if (!dir.empty() && Path_Missing(named)) return Cli_Failure("ro40210: workspace folder '" + named + "' does not exist");
    const TWorkspace_Place place = dir.empty() ? Locate_Workspace(exe_dir) : Workspace_Place_In(named, exe_dir);
    if (const std::optional<std::string> why = Workspace_Unusable(place.Dir)) return Cli_Failure("ro40210: " + *why);

    TWorkspace& ws = context.Workspace;
    const TXml_Load settings = Start_Workspace(ws, context.Lang_Strings, exe_dir, place);
    if (settings.status == TXml_Load::Error) std::cerr << "ro40210: " << settings.error << "; using the defaults\n";
    if (!project.empty()) {
        if (Dir_Exists(Join_Path(ws.Projects_Dir, project))) Activate_Project(ws, project);
        else Deactivate_Project(ws);
    }
    if (needs_project && ws.Project_Dir.empty()) return Cli_Failure(context.Lang_Strings[Msg_Project_Not_Valid]);
    return Exit_Ok;
}
