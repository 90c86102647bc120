// Reading of the update window's choices from the command line: --ip, --option, --read-back and others.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <map>
#include <optional>
#include <string>

#include "cli/Cli_Command.h"
#include "outputs/UBoot_Job.h"

// Reads --ip, --option and --read-back (the update window's choices; the last two default to the
// workspace's) and any further options given, into job. A usage error's exit code, or nullopt.
std::optional<int> Cli_Read_Update_Options(const std::string& command, const TCli_Context& context, TUpdate_Job& job,
                                           std::map<std::string, std::string*> further = {});
