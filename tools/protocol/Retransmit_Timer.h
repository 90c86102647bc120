// The wait before a packet goes out again, following the measured round trip as TCP does (RFC 6298):
// a smoothed round trip and its variance from answers to packets that were sent once (Karn's rule),
// the wait their sum with four variances, doubled on each wait that runs out, within bounds.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>

class TRetransmit_Timer {
public:
    static constexpr int Min_Wait_Ms = 20;
    // first_ms: the wait before any answer was measured; max_ms: never longer (the time-out the peer was
    // told); min_ms: never shorter.
    TRetransmit_Timer(int first_ms, int max_ms, int min_ms = Min_Wait_Ms);
    int Wait_Ms() const { return wait_us_ / 1000; }
    // The wait has backed off as far as it may: the peer's own time-out.
    bool At_Longest() const { return wait_us_ >= max_us_; }
    // The smoothed round trip; 0 before any was measured.
    int Round_Trip_Ms() const { return static_cast<int>(smoothed_us_ / 1000); }
    int64_t Round_Trip_Us() const { return smoothed_us_; }
    // The round trip of a packet that went out once and was answered.
    void Sample(int64_t round_trip_us);
    // A wait ran out without the answer.
    void Back_Off();
    // A packet sent again was answered: the peer is there, and the wait goes back to what the round trip
    // measured says (the answer itself, ambiguous, is no sample).
    void End_Back_Off();

private:
    void Bound();

    int64_t min_us_, max_us_;
    int64_t wait_us_;
    int64_t smoothed_us_ = 0, variance_us_ = 0;
    bool measured_ = false;
};
