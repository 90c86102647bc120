// The check of an IP parameter (address, mask, gateway) that a device is to take.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "dcp/Dcp_Device.h"
#include "platform/Result.h"

// Whether a device may take this address, mask and gateway; on failure why not. The address is one host's
// (not 0.0.0.0, not multicast, not a broadcast or the subnet itself), the mask a run of ones followed by
// zeros, the gateway 0.0.0.0 (none) or inside the subnet. All three 0.0.0.0 takes the device off the
// network, as a reset does, and is allowed.
TResult<> Check_Ip_Suite(const TDcp_Ip_Suite& ip);
