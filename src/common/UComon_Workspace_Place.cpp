// Where a program of this system keeps its files: a portable copy's folder or the user's data folder.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Workspace_Place.h"

#include <filesystem>
#include <vector>

#include "Build_Settings.h"
#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "platform/System_Folders.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Language_Folder = "LANGUAGE";

// The prefix that exe_dir is the sub-folder rel of, compared element by element from the end.
std::optional<fs::path> Prefix_Of(const fs::path& exe_dir, const fs::path& rel)
{
    fs::path dir = exe_dir.lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();
    std::vector<fs::path> parts(rel.begin(), rel.end());
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (it->empty()) continue;
        if (dir.filename() != *it) return std::nullopt;
        dir = dir.parent_path();
    }
    return dir;
}

// The prefix of an installation that exe_dir belongs to, when it has our data folder.
std::optional<fs::path> Installed_Prefix(const fs::path& exe_dir)
{
    for (const char* rel : {Build_Settings::Install_Bin_Dir, Build_Settings::Install_Helper_Dir}) {
        const std::optional<fs::path> prefix = Prefix_Of(exe_dir, To_Path(rel));
        if (prefix && Dir_Exists(From_Path(*prefix / To_Path(Build_Settings::Install_Data_Dir)))) return prefix;
    }
    return std::nullopt;
}

std::string Helper_Of(const std::string& exe_dir, const std::optional<fs::path>& prefix, const std::string& file_name)
{
    const std::string beside = Join_Path(exe_dir, file_name);
    if (!prefix || File_Exists(beside)) return beside;
    fs::path helper = *prefix / To_Path(Build_Settings::Install_Helper_Dir) / To_Path(file_name);
    return From_Path(helper.make_preferred());
}

}  // namespace

std::string Helper_Path(const std::string& exe_dir, const std::string& file_name)
{
    return Helper_Of(exe_dir, Installed_Prefix(To_Path(exe_dir)), file_name);
}

TPlace_Probe System_Place_Probe() { return {Folder_Writable, Environment_Value}; }

std::string User_Workspace_Dir(const TPlace_Probe& probe)
{
    const std::string base = User_Data_Base(probe.Environment);
    return base.empty() ? "" : Join_Path(base, Identity::SW_Code);
}

TWorkspace_Place Locate_Workspace(const std::string& exe_dir, const TPlace_Probe& probe)
{
    TWorkspace_Place place;
    const std::string user_dir = User_Workspace_Dir(probe);
    const std::optional<fs::path> prefix = Installed_Prefix(To_Path(exe_dir));
    place.Update_Tool = Helper_Of(exe_dir, prefix, Update_Tool_Name);
    if (prefix) {
        fs::path data = *prefix / To_Path(Build_Settings::Install_Data_Dir) / Language_Folder;
        place.Dir = user_dir.empty() ? exe_dir : user_dir;
        place.Shipped_Language_Dir = From_Path(data.make_preferred());
        return place;
    }
    const bool marked = File_Exists(Join_Path(exe_dir, Installer_Mark));
    const bool beside = (probe.Writable(exe_dir) && !marked) || user_dir.empty();
    place.Dir = beside ? exe_dir : user_dir;
    place.Fell_Back = !beside && !marked;
    place.Shipped_Language_Dir = Join_Path(exe_dir, Language_Folder);
    return place;
}

TWorkspace_Place Workspace_Place_In(const std::string& dir, const std::string& exe_dir)
{
    TWorkspace_Place place = Locate_Workspace(exe_dir);
    place.Dir = dir;
    place.Fell_Back = false;
    const std::string own_tool = Join_Path(dir, Update_Tool_Name);
    if (File_Exists(own_tool)) place.Update_Tool = own_tool;
    return place;
}

TResult<> Workspace_Usable(const std::string& dir)
{
    const TResult<> usable = Make_Usable_Dir(dir);
    if (usable) return {};
    return Failure("the workspace folder '" + dir + "' cannot be used: " + usable.error());
}
