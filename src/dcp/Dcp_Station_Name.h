// The check of a name of station against the PROFINET rules.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "platform/Result.h"

// Whether a device may take this name of station under the PROFINET rules (at most 240 characters, labels of
// 1 to 63 of a-z, 0-9 and "-" joined by ".", none starting or ending with "-", not a port name, not an
// IPv4 address); on failure why not.
TResult<> Check_Station_Name(const std::string& name);
