#pragma once
#include <QElapsedTimer>

#include "common/UComon_Ui.h"

// Monotonic milliseconds since the clock was made.
class TQt_Clock : public IClock {
public:
    TQt_Clock() { timer_.start(); }
    uint64_t Now_Ms() override { return static_cast<uint64_t>(timer_.elapsed()); }

private:
    QElapsedTimer timer_;
};
