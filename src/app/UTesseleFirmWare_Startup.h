// Start-up without a window, shared with ro40210: workspace folders, settings, texts, last configuration.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "common/UComon_Workspace.h"
#include "common/UComon_Workspace_Place.h"
#include "common/UComon_Xml.h"
#include "language/ULanguage.h"

// The part of the main window's creation that needs no window, shared with ro40210: the workspace folder
// and the folders in it (each created when missing), the settings file, the identity texts, the text table
// in the stored language, the restore of the last configuration and the project file paths.
// Returns how the settings file was read; start-up completes in every case. Create_Nothing, for a program
// that only reads, leaves missing folders missing and sweeps nothing. With At_First_Use the language file is
// read when the first text is asked for (Workspace must live until then).
enum class TStart_Mode { Make_Folders, Create_Nothing };
enum class TLanguage_Load { Now, At_First_Use };
TXml_Load Start_Workspace(TWorkspace& Workspace, TLang_Strings& Lang_Strings, const std::string& Exe_Dir,
                          const TWorkspace_Place& Place, TStart_Mode Mode = TStart_Mode::Make_Folders,
                          TLanguage_Load language = TLanguage_Load::Now);
// The same with the place that Locate_Workspace decides for Exe_Dir.
TXml_Load Start_Workspace(TWorkspace& Workspace, TLang_Strings& Lang_Strings, const std::string& Exe_Dir);
