// Opening the workspace for ro40210 as the configurator's start-up does, and creating a configuration.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>

#include "cli/Cli_Command.h"

// Fills context's workspace as the configurator's start-up would, in folder dir (when empty, the folder the
// configurator would take): folders, Tessel.xml, text table; then selects the project. A read-only command
// creates and sweeps nothing. A fall-back from a portable copy's folder that may not be written is said on
// standard error. Returns an exit code.
int Cli_Open_Workspace(TCli_Context& context, const std::string& dir, const TCli_Command& command);

// Creates the configuration name and makes it the active one, recorded in Tessel.xml, as the
// new-configuration window does; fill, when given, writes its files before the folder is put in place
// (Create_Project). Returns an exit code.
int Cli_Create_Project(TCli_Context& context, const std::string& name,
                       const std::function<TXml_Written(const TWorkspace& built)>& fill = {});
