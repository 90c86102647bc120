// Where a program of this system keeps its files, the update tool's name and the installer's mark.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Dynamic_Library.h"
#include "platform/Result.h"
#include "platform/System_Names.h"

// The mark an installer leaves beside the programs it installed (the Windows setup): such a copy keeps its
// workspace in the user's data folder however writable its folder is (an administrator may write to Program
// Files; the workspace still does not belong there).
inline constexpr const char* Installer_Mark = "installed-by-setup";

// The external update tool.
inline const std::string Update_Tool_Name = std::string("Ethernet_Update") + std::string(Program_Suffix);
// The module that holds the version check's HTTP client, loaded at its first request.
inline const std::string Http_Module_Name = Dynamic_Library_File_Name("ro40210_http");

// Where a program of this system keeps its files. The configurator, ro40210 and the update tool ask the
// same question from their own folder and get the same answer.
struct TWorkspace_Place {
    // Tessel.xml, MASTER, PROJECTS, LANGUAGE, the update job and the update tool's log.
    std::string Dir;
    // The language files and flag pictures that came with the programs (Dir's own LANGUAGE for a
    // writable portable copy).
    std::string Shipped_Language_Dir;
    // The update tool: beside the executable, else the one an installation put in its helper folder.
    std::string Update_Tool;
    // A portable copy whose own folder may not be written: Dir is the user's data folder instead.
    bool Fell_Back = false;
};

// What the decision asks of the system; tests give their own answers.
struct TPlace_Probe {
    std::function<bool(const std::string& dir)> Writable;
    std::function<std::optional<std::string>(const char* name)> Environment;
};
TPlace_Probe System_Place_Probe();

// For a program running from exe_dir: an installed copy (exe_dir is the bin or helper folder of a prefix
// whose data folder holds our files, or holds the installer's mark) keeps its workspace in the user's data
// folder, and so does a portable
// copy whose folder is not writable; a writable portable copy keeps it beside the executable.
TWorkspace_Place Locate_Workspace(const std::string& exe_dir, const TPlace_Probe& probe = System_Place_Probe());

// A helper of the programs (the update tool, the HTTP module) for a program running from exe_dir: the one beside
// the executable, else, for an installed copy, the one its installation put in the helper folder.
std::string Helper_Path(const std::string& exe_dir, const std::string& file_name);

// The place of a workspace folder that the user names (ro40210 --workspace): dir itself, with the update
// tool it holds when it is a portable copy, else the one found from exe_dir, which then reads its job from
// its own workspace.
TWorkspace_Place Workspace_Place_In(const std::string& dir, const std::string& exe_dir);

// The user's data folder for this system: %LOCALAPPDATA%\RO40210 on Windows; $XDG_DATA_HOME/RO40210
// (an absolute one) or ~/.local/share/RO40210 elsewhere. Empty when the environment names no home.
std::string User_Workspace_Dir(const TPlace_Probe& probe);

// Makes sure the workspace folder dir can be used (made when missing); on failure the folder and the system's
// reason. Every program needs it, so each ends there.
TResult<> Workspace_Usable(const std::string& dir);
