// Opening the workspace for ro40210 as the configurator's start-up does, and creating a configuration.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Workspace.h"

#include <filesystem>
#include <iostream>

#include "app/UNew_Project.h"
#include "app/UProject_Folder.h"
#include "app/UTesseleFirmWare_Settings.h"
#include "app/UTesseleFirmWare_Startup.h"
#include "common/UComon_Files.h"
#include "common/UComon_Locked_Write.h"

namespace {

constexpr int Msg_Project_Not_Valid = 18;
constexpr int Msg_Fell_Back = 931;

// The folder as the configurator keeps Work_Dir: absolute, since the job names files by it for a tool that
// runs elsewhere, and without a trailing separator.
std::string Workspace_Folder(const std::string& dir)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(To_Path(dir), ec);
    std::string folder = ec ? dir : From_Path(absolute.lexically_normal());
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == Path_Sep)) folder.pop_back();
    return folder;
}

}  // namespace

int Cli_Open_Workspace(TCli_Context& context, const std::string& dir, const TCli_Command& command)
{
    const std::string& project = context.Project_Option;
    if (!project.empty() && !Project_Name_Allowed(project))
        return Cli_Usage_Error("--project: '" + project + "' is not a configuration name");
    const std::string exe_dir = Executable_Dir();
    const std::string named = dir.empty() ? dir : Workspace_Folder(dir);
    if (!dir.empty() && Path_Missing(named)) return Cli_Failure("ro40210: workspace folder '" + named + "' does not exist");
    const TWorkspace_Place place = dir.empty() ? Locate_Workspace(exe_dir) : Workspace_Place_In(named, exe_dir);
    // A missing workspace stays missing for a command that only reads; one that is there must be searchable.
    if (!command.Read_Only || !Path_Missing(place.Dir))
        if (const TResult<> usable = Workspace_Usable(place.Dir); !usable) return Cli_Failure("ro40210: " + usable.error());

    TWorkspace& ws = context.Workspace;
    const TStart_Mode mode = command.Read_Only ? TStart_Mode::Create_Nothing : TStart_Mode::Make_Folders;
    const TXml_Load settings = Start_Workspace(ws, context.Lang_Strings, exe_dir, place, mode, TLanguage_Load::At_First_Use);
    if (place.Fell_Back) std::cerr << "ro40210: " << context.Lang_Strings[Msg_Fell_Back] << place.Dir << "\n";
    if (settings.status == TXml_Load::Error) std::cerr << "ro40210: " << settings.error << "; using the defaults\n";
    if (!project.empty()) {
        if (Dir_Exists(Join_Path(ws.Projects_Dir, project))) Activate_Project(ws, project);
        else Deactivate_Project(ws);
        if (!command.Read_Only) Remove_Project_Debris(ws);
    }
    if (command.Needs_Project && ws.Project_Dir.empty()) return Cli_Failure(context.Lang_Strings[Msg_Project_Not_Valid]);
    return Exit_Ok;
}

namespace {

int Create_Locked(TCli_Context& context, const std::string& name, const std::function<TXml_Written(const TWorkspace&)>& fill)
{
    TWorkspace& ws = context.Workspace;
    TXml_Written written;
    const auto fill_built = [&](const TWorkspace& built) {
        written = fill ? fill(built) : TXml_Written{};
        return written.ok();
    };
    const auto record = [&](const TWorkspace& w) {
        const std::string path = Settings_File_Path(w);
        TWorkspace stored = w;
        Read_Setting_File(path, stored);
        stored.Project_Name = w.Project_Name;
        written = Write_Setting_File(path, stored);
        return written.ok();
    };
    if (TResult<void, TProject_Refusal> created = Create_Project(ws, name, record, fill_built); !created) {
        const TProject_Refusal& refused = created.error();
        // fill or record failed, so written holds why.
        if (refused.Message == Msg_Not_Recorded) return Cli_Written(context, written);
        // The system's reason alone: the name is not at fault.
        if (!refused.System_Reason.empty()) return Cli_Failure(refused.System_Reason);
        return Cli_Failure(Refusal_Text(context.Lang_Strings, refused));
    }
    return Exit_Ok;
}

}  // namespace

int Cli_Create_Project(TCli_Context& context, const std::string& name, const std::function<TXml_Written(const TWorkspace& built)>& fill)
{
    // The folder goes in place first, then Tessel.xml names it. Tessel.xml is read again under the
    // workspace's lock and only the active configuration changes, so what another run wrote since stays.
    int rc = Exit_Ok;
    const TXml_Written locked = Write_Locked(context.Workspace.Work_Dir, [&] {
        rc = Create_Locked(context, name, fill);
        return TXml_Written{};
    });
    return locked ? rc : Cli_Written(context, locked);
}
