// The commissioning plan for ro40210: read and checked, each fault on standard error with its line.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>

#include "cli/Cli_Command.h"
#include "device/Plan_Check.h"

// The plan at path checked against the workspace and, when interface is not empty, that interface's own
// address; the faults go to standard error, one a line, and the check is returned either way.
TPlan_Check Cli_Check_Plan(const TCli_Context& context, const std::string& path, const std::string& interface_name);
