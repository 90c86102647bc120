// A wait object that nobody can set: each wait sleeps its whole time.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <chrono>
#include <thread>

#include "platform/Process_Launcher.h"

// A wait object that nobody can set: each wait sleeps its whole time.
class TSleep_Wait_Event final : public IWait_Event {
public:
    void Wait(int wait_ms) override
    {
        if (wait_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    }
};
