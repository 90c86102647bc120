// The millisecond clock and the event pump that keeps the user interface alive while logic waits.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>

// Millisecond tick counter.
class IClock {
public:
    virtual ~IClock() = default;
    virtual uint64_t Now_Ms() = 0;
};

// Lets the user interface process its pending events while logic waits.
class IEvent_Pump {
public:
    virtual ~IEvent_Pump() = default;
    virtual void Process_Events(int wait_ms) = 0;
    // Whether the user asked, since the last call, that what is waited for be stopped (the busy
    // indicator's Cancel); a pump without such a button is never asked.
    virtual bool Take_Stop_Request() { return false; }
};
