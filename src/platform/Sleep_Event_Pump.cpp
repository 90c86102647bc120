// The event pump that only sleeps.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Sleep_Event_Pump.h"

#include <chrono>
#include <thread>

void TSleep_Event_Pump::Process_Events(int wait_ms)
{
    if (wait_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
}
