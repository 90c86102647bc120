// The monotonic millisecond clock.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/System_Clock.h"

#include <chrono>

uint64_t TSystem_Clock::Now_Ms()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
