// Start-up without a window: the workspace folders, the settings, the language and the last configuration.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UTesseleFirmWare_Startup.h"

#include "app/UProject_Folder.h"
#include "app/UTesseleFirmWare_Settings.h"
#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"

namespace {

std::string Folder_In(const std::string& Work_Dir, const char* name, TStart_Mode mode)
{
    std::string dir = Join_Path(Work_Dir, name);
    if (mode == TStart_Mode::Make_Folders && !Dir_Exists(dir)) Create_Dir(dir);
    return dir;
}

// The remembered configuration stays active only while its folder exists; a name that could lead
// outside PROJECTS (the settings file may have been edited by hand) is not restored.
void Restore_Project(TWorkspace& Workspace)
{
    const std::string name = Workspace.Project_Name;
    if (Project_Name_Allowed(name) && Dir_Exists(Join_Path(Workspace.Projects_Dir, name))) Activate_Project(Workspace, name);
    else Deactivate_Project(Workspace);
}

}  // namespace

TXml_Load Start_Workspace(TWorkspace& Workspace, TLang_Strings& Lang_Strings, const std::string& Exe_Dir,
                          const TWorkspace_Place& Place, TStart_Mode Mode, TLanguage_Load language)
{
    Workspace.Exe_Dir = Exe_Dir;
    Workspace.Work_Dir = Place.Dir;
    Workspace.Shipped_Language_Dir = Place.Shipped_Language_Dir;
    Workspace.Update_Tool = Place.Update_Tool;
    // The user's data folder may not exist yet, nor its parents.
    if (Mode == TStart_Mode::Make_Folders) Force_Dirs(Place.Dir);
    Workspace.Master_Dir = Folder_In(Place.Dir, "MASTER", Mode);
    Workspace.Projects_Dir = Folder_In(Place.Dir, "PROJECTS", Mode);
    Workspace.Language_Dir = Folder_In(Place.Dir, "LANGUAGE", Mode);
    Workspace.Project_Name.clear();
    Workspace.Read_Back = true;
    TXml_Load settings = Read_Setting_File(Settings_File_Path(Workspace), Workspace);
    Workspace.Window_Title = Identity::Window_Title;
    Workspace.SW_Code = Identity::SW_Code;
    Workspace.SW_Desc = Identity::SW_Desc;
    // An unreadable file leaves the built-in texts.
    const auto load = [&Workspace](TLang_Strings& strings) { (void)Load_Language(Workspace, strings); };
    if (language == TLanguage_Load::Now) load(Lang_Strings);
    else Lang_Strings.Load_At_First_Use(load);
    Restore_Project(Workspace);
    if (Mode == TStart_Mode::Make_Folders) Remove_Workspace_Debris(Workspace);
    return settings;
}

TXml_Load Start_Workspace(TWorkspace& Workspace, TLang_Strings& Lang_Strings, const std::string& Exe_Dir)
{
    return Start_Workspace(Workspace, Lang_Strings, Exe_Dir, Locate_Workspace(Exe_Dir));
}
