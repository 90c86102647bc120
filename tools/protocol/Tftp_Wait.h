// The waits of a transfer: for the peer's next datagram within a time, the retransmit timer they follow,
// and when a transfer that has stopped moving gives up.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <chrono>
#include <optional>

#include "protocol/Tftp_Transfer.h"

namespace Tftp_Wait {

using TClock = std::chrono::steady_clock;

inline bool Cancelled(const TTransfer_Params& params) { return params.Cancel && params.Cancel->load(); }
inline int64_t Micros_Since(TClock::time_point t) { return std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - t).count(); }

// One wait of a transfer: at most wait_ms from its start, whatever arrives meanwhile.
class TWait {
public:
    TWait(const TTransfer_Params& params, int wait_ms) : params_(params), end_(TClock::now() + std::chrono::milliseconds(wait_ms)) {}
    // The next datagram of this wait; nullopt when the wait is over.
    std::optional<TUdp_Datagram> Next(IUdp_Socket& socket) const;

private:
    const TTransfer_Params& params_;
    TClock::time_point end_;
};

// The params' timer, or one of the transfer's own from its waits.
class TTimer_Use {
public:
    explicit TTimer_Use(const TTransfer_Params& params)
        : own_(params.Timeout_Ms, params.Max_Timeout_Ms > 0 ? params.Max_Timeout_Ms : params.Timeout_Ms), timer_(params.Timer ? *params.Timer : own_)
    {
    }
    TRetransmit_Timer& operator*() { return timer_; }
    TRetransmit_Timer* operator->() { return &timer_; }

private:
    TRetransmit_Timer own_;
    TRetransmit_Timer& timer_;
};

// A transfer gives up after its tries without a block moved, and not before Stall_Ms without one: heavy
// loss can swallow many tries in a row, and the time says more than their count.
class TStall_Watch {
public:
    explicit TStall_Watch(const TTransfer_Params& params) : params_(params), since_(TClock::now()) {}
    void Moved()
    {
        waits_ = 0;
        since_ = TClock::now();
    }
    void Waited() { ++waits_; }
    int Waits() const { return waits_; }
    bool Given_Up() const { return waits_ >= params_.Tries && TClock::now() - since_ >= std::chrono::milliseconds(params_.Stall_Ms); }

private:
    const TTransfer_Params& params_;
    int waits_ = 0;  // that ran out since the last block moved
    TClock::time_point since_;
};

// Why a wait ended without what it waited for, when it was not its own time.
std::optional<TTransfer_Result> Interrupted(const TTransfer_Params& params, const TTransfer_Result& so_far);

TTransfer_Result Failure(TTransfer_Result::TKind kind, std::string message, const TTransfer_Result& so_far);
TTransfer_Result Peer_Failure(const TTftp_Packet& error, const TTransfer_Result& so_far);
// "no answer to <what> after N tries, the last after M ms"
std::string No_Answer_Text(int tries, const std::string& what, int last_wait_ms);

}  // namespace Tftp_Wait
