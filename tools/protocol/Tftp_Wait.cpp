// The waits of a transfer and the outcomes they end in.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Tftp_Wait.h"

#include <algorithm>

namespace Tftp_Wait {

namespace {
constexpr int Cancel_Poll_Ms = 100;
}

std::optional<TUdp_Datagram> TWait::Next(IUdp_Socket& socket) const
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - TClock::now()).count();
        if (left <= 0 || params_.Deadline.Passed() || Cancelled(params_)) return std::nullopt;
        // A cancellable wait looks at its flag at least every Cancel_Poll_Ms.
        const int step = params_.Cancel ? std::min<int>(static_cast<int>(left), Cancel_Poll_Ms) : static_cast<int>(left);
        if (std::optional<TUdp_Datagram> d = socket.Receive(params_.Deadline.Clamp(step))) return d;
    }
}

std::optional<TTransfer_Result> Interrupted(const TTransfer_Params& params, const TTransfer_Result& so_far)
{
    if (Cancelled(params)) return Failure(TTransfer_Result::Cancelled, "cancelled", so_far);
    if (params.Deadline.Passed()) return Failure(TTransfer_Result::Out_Of_Time, "the time allowed for the whole update ran out", so_far);
    return std::nullopt;
}

TTransfer_Result Failure(TTransfer_Result::TKind kind, std::string message, const TTransfer_Result& so_far)
{
    TTransfer_Result r = so_far;
    r.Kind = kind;
    r.Message = std::move(message);
    return r;
}

TTransfer_Result Peer_Failure(const TTftp_Packet& error, const TTransfer_Result& so_far)
{
    TTransfer_Result f = Failure(TTransfer_Result::Peer_Error, Describe_Peer_Error(error), so_far);
    f.Error_Code = error.Error_Code;
    return f;
}

std::string No_Answer_Text(int tries, const std::string& what, int last_wait_ms)
{
    return "no answer to " + what + " after " + std::to_string(tries) + " tries, the last after " + std::to_string(last_wait_ms) + " ms";
}

}  // namespace Tftp_Wait
