#pragma once
#include <string>

#include "cli/Cli_Command.h"

// Fills context's workspace as the configurator's start-up would, in folder dir (when empty, the folder the
// configurator would take): folders, Tessel.xml, text table; then selects the project. Returns an exit code.
int Cli_Open_Workspace(TCli_Context& context, const std::string& dir, bool needs_project);
