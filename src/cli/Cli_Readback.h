// Reading a device's configuration image into a file as the update window's read does.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "cli/Cli_Boot.h"

// Reads the device at address into file as the update window's read does: the echo check, the read job,
// the update tool without its window (its report as given). Exit_Ok once file holds a sound image.
int Cli_Read_Device(TCli_Context& context, const std::string& command, const std::string& address, const std::string& file,
                    TCli_Boot::TReport report = TCli_Boot::TReport::To_Output);
