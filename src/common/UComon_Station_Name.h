// The check of a name of station against the PROFINET rules.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <string>

#include "platform/Result.h"

// The longest name of station PROFINET allows, in bytes.
inline constexpr size_t Station_Name_Max_Bytes = 240;

// Whether a device may take this name of station under the PROFINET rules (at most 240 characters, labels of
// 1 to 63 of a-z, 0-9 and "-" joined by ".", none starting or ending with "-", not a port name, not an
// IPv4 address); on failure why not. Every other character (capitals, controls, anything above U+007F) is
// refused, so a name that passes is held by every field that keeps it, the image's 8-bit one included.
TResult<> Check_Station_Name(const std::string& name);
