// The window a transfer asks for: a model of one window's round, evaluated for each size.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Tftp_Window_Choice.h"

#include <cmath>

namespace {

// The device's Ethernet: 100 Mbit/s, 12.5 bytes a microsecond; a block costs at least this on its wire.
constexpr double Wire_Bytes_Per_Us = 12.5;

// Expected microseconds per block acknowledged when each round sends a window of w blocks: the round
// trip and the window's sending, the sender's wait when the round ends without a prompt ACK (the ACK
// lost, or every block from some point on lost, so no later block tells the receiver of the gap),
// shared by the blocks that arrive in order before the first loss.
double Us_Per_Block(size_t w, double loss, double round_trip_us, double wait_us, double block_us)
{
    const double kept = 1.0 - loss;
    double in_order = 0, tail_lost = 0;
    for (size_t k = 1; k <= w; ++k) {
        in_order += std::pow(kept, static_cast<double>(k));
        tail_lost += std::pow(kept, static_cast<double>(k - 1)) * std::pow(loss, static_cast<double>(w - k + 1));
    }
    const double waited = tail_lost + (1.0 - tail_lost) * loss;
    const double progress = kept * in_order;
    if (progress <= 0) return HUGE_VAL;
    return (round_trip_us + static_cast<double>(w) * block_us + waited * wait_us) / progress;
}

}  // namespace

size_t Choose_Window(const TLink_Estimate& estimate, const TRetransmit_Timer& timer, size_t block_size, size_t max_window)
{
    const double loss = std::min(estimate.Loss(), 0.9);
    // Nothing measured yet: the first wait stands for the round trip.
    const double round_trip_us = static_cast<double>(timer.Round_Trip_Us() > 0 ? timer.Round_Trip_Us() : int64_t{timer.Wait_Ms()} * 1000);
    const double wait_us = timer.Wait_Ms() * 1000.0;
    const double block_us = static_cast<double>(block_size) / Wire_Bytes_Per_Us;
    size_t best = 1;
    double best_us = Us_Per_Block(1, loss, round_trip_us, wait_us, block_us);
    for (size_t w = 2; w <= max_window; w *= 2) {
        const double us = Us_Per_Block(w, loss, round_trip_us, wait_us, block_us);
        // A larger window must be clearly better: on a tie the smaller one sends fewer blocks again.
        if (us < best_us * 0.97) {
            best = w;
            best_us = us;
        }
    }
    return best;
}
