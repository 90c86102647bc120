// The active configuration's folder and file paths, and the sweep of what killed writers left behind.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <string_view>

#include "common/UComon_Names.h"
#include "common/UComon_Workspace.h"

// The project file paths of the active configuration.
void Set_Files(TWorkspace& Workspace);
// Makes name the active configuration: Project_Name, Project_Dir inside Projects_Dir, the file paths.
void Activate_Project(TWorkspace& Workspace, const std::string& name);
// No configuration active; the file paths follow the empty Project_Dir.
void Deactivate_Project(TWorkspace& Workspace);
// The active configuration's name as its folder path tells it (empty when none is active).
std::string Active_Folder_Name(const TWorkspace& Workspace);
// Clears what killed writers left in the active configuration's folder and its bin folder (File_Replace.h).
void Remove_Project_Debris(const TWorkspace& Workspace);
// The same, and in the workspace folder and PROJECTS: the folders that are ours. Folders a user picks for
// an output are never swept.
void Remove_Workspace_Debris(const TWorkspace& Workspace);
