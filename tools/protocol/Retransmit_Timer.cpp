// The wait before a packet goes out again, following the measured round trip as TCP does.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Retransmit_Timer.h"

#include <algorithm>

TRetransmit_Timer::TRetransmit_Timer(int first_ms, int max_ms, int min_ms)
    : min_us_(int64_t{std::min(min_ms, max_ms)} * 1000), max_us_(int64_t{max_ms} * 1000), wait_us_(int64_t{first_ms} * 1000)
{
    Bound();
}

void TRetransmit_Timer::Sample(int64_t round_trip_us)
{
    const int64_t r = std::max<int64_t>(round_trip_us, 0);
    if (!measured_) {
        smoothed_us_ = r;
        variance_us_ = r / 2;
        measured_ = true;
    } else {
        // RFC 6298's alpha 1/8 and beta 1/4.
        const int64_t error = smoothed_us_ > r ? smoothed_us_ - r : r - smoothed_us_;
        variance_us_ += (error - variance_us_) / 4;
        smoothed_us_ += (r - smoothed_us_) / 8;
    }
    wait_us_ = smoothed_us_ + 4 * variance_us_;
    Bound();
}

void TRetransmit_Timer::Back_Off()
{
    wait_us_ *= 2;
    Bound();
}

void TRetransmit_Timer::End_Back_Off()
{
    if (!measured_) return;
    wait_us_ = smoothed_us_ + 4 * variance_us_;
    Bound();
}

void TRetransmit_Timer::Bound() { wait_us_ = std::clamp(wait_us_, min_us_, max_us_); }
