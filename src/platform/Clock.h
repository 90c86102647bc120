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
};
