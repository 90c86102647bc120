// The active configuration's folder and file paths, and the sweep of what killed writers left behind.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "app/UProject_Folder.h"

#include "app/UNew_Project.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "platform/File_Replace.h"

// Keeps the configuration's name, folder and file paths in Workspace in step, and sweeps leftover
// temporaries. Activating and deactivating set the name and folder first and call Set_Files last,
// because it derives the file paths from Project_Dir.
void Set_Files(TWorkspace& Workspace)
{
    Workspace.File_ParGen = Join_Path(Workspace.Project_Dir, "ParGen.xml");
    Workspace.File_NMEA_Access = Join_Path(Workspace.Project_Dir, "NMEA_0183_Set_Access.xml");
}

void Activate_Project(TWorkspace& Workspace, const std::string& name)
{
    Workspace.Project_Name = name;
    Workspace.Project_Dir = Join_Path(Workspace.Projects_Dir, name);
    Set_Files(Workspace);
}

void Deactivate_Project(TWorkspace& Workspace)
{
    Workspace.Project_Name.clear();
    Workspace.Project_Dir.clear();
    Set_Files(Workspace);
}

std::string Active_Folder_Name(const TWorkspace& Workspace)
{
    const std::string prefix = Join_Path(Workspace.Projects_Dir, "");
    // An empty Project_Dir, or one outside Projects_Dir, gives an empty name.
    if (!Starts_With(Workspace.Project_Dir, prefix)) return "";
    return Workspace.Project_Dir.substr(prefix.size());
}

void Remove_Project_Debris(const TWorkspace& Workspace)
{
    if (Workspace.Project_Dir.empty()) return;
    // Active, so named: a mark of an unfinished new or import that was killed after Tessel.xml named it goes.
    Remove_Empty_Dir(Join_Path(Workspace.Project_Dir, Unfinished_Mark));
    Remove_Stale_Temporaries(Workspace.Project_Dir);
    Remove_Stale_Temporaries(Join_Path(Workspace.Project_Dir, "bin"));
}

void Remove_Workspace_Debris(const TWorkspace& Workspace)
{
    Remove_Stale_Temporaries(Workspace.Work_Dir);
    // A configuration built by a new or an import that was killed before putting it in place goes whole.
    Remove_Stale_Temporaries(Workspace.Projects_Dir, Unfinished_Mark);
    Remove_Project_Debris(Workspace);
}
