// What the exchanges and transfers with one peer have seen of the link: datagrams that got through and
// datagrams found lost. Its loss share and the timer's round trip choose each transfer's window.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>

class TLink_Estimate {
public:
    void Delivered(uint64_t datagrams) { delivered_ += datagrams; }
    void Lost(uint64_t datagrams) { lost_ += datagrams; }
    uint64_t Seen() const { return delivered_ + lost_; }
    // The share of datagrams lost; 0 before anything was seen.
    double Loss() const { return Seen() ? static_cast<double>(lost_) / static_cast<double>(Seen()) : 0.0; }

private:
    uint64_t delivered_ = 0, lost_ = 0;
};

// Counts what a transfer saw into the job's estimate, where the transfer keeps one.
inline void Note_Link(TLink_Estimate* estimate, uint64_t delivered, uint64_t lost)
{
    if (!estimate) return;
    estimate->Delivered(delivered);
    estimate->Lost(lost);
}
