// A found device as the search prints it. Names and vendor texts are the device's own bytes: shown
// printable, a name of station whole (every byte of the longest one may need an escape).
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <string_view>

#include "dcp/Dcp_Device.h"

std::string Printable_Dcp_Text(std::string_view text);
// Name of station, IP address, MAC address and device, separated by tabs.
std::string Device_Line(const TDcp_Device& device);
// One JSON object, valid UTF-8 whatever the device sent (a malformed sequence becomes U+FFFD).
std::string Device_Json(const TDcp_Device& device);
