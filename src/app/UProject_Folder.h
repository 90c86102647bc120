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
