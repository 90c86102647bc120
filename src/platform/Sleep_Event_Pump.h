// The event pump for callers without a user interface: it only sleeps.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "platform/Clock.h"

// For callers without a user interface: waiting is all there is to do.
class TSleep_Event_Pump final : public IEvent_Pump {
public:
    void Process_Events(int wait_ms) override;
};
