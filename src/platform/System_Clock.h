// The system's clock: milliseconds of the monotonic clock.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>

#include "platform/Clock.h"

// Milliseconds of the monotonic clock, so waits are not disturbed by changes of the wall time.
class TSystem_Clock final : public IClock {
public:
    uint64_t Now_Ms() override;
};
