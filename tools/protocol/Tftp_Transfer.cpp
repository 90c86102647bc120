// What both halves of a transfer share: the deadline, the link to the peer, the report's words for an
// error packet, and the request exchange before a transfer.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Tftp_Transfer.h"

#include <algorithm>

#include "common/UComon_Printable.h"
#include "protocol/Tftp_Wait.h"

using namespace Tftp_Wait;

int TDeadline::Clamp(int ms) const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - TClock::now()).count();
    if (left <= 0) return 0;
    return static_cast<int>(std::min<int64_t>(ms, left));
}

void TTransfer_Link::Send(const TTftp_Packet& packet) const
{
    const std::vector<uint8_t> bytes = Encode_Tftp(packet);
    Socket.Send_To(Peer, bytes.data(), bytes.size());
}

std::optional<TTftp_Packet> TTransfer_Link::Take(const TUdp_Datagram& d) const
{
    if (!(d.From == Peer)) {
        const std::vector<uint8_t> e = Encode_Tftp(Tftp_Error_Packet(TTftp_Error::Unknown_Transfer_Id, "unknown transfer ID"));
        Socket.Send_To(d.From, e.data(), e.size());
        return std::nullopt;
    }
    return Decode_Tftp(d.Bytes.data(), d.Bytes.size());
}

std::string Describe_Peer_Error(const TTftp_Packet& error)
{
    std::string text = "TFTP error " + std::to_string(error.Error_Code) + " (" + Tftp_Error_Text(error.Error_Code) + ")";
    if (!error.Error_Message.empty()) text += ": " + Printable_Text(error.Error_Message);
    return text;
}

std::optional<TUdp_Datagram> Exchange(IUdp_Socket& socket, const TUdp_Endpoint& peer, const std::vector<uint8_t>& request,
                                      const TTransfer_Params& params, const std::function<bool(const TUdp_Datagram&)>& accept)
{
    TTimer_Use timer(params);
    // As on the sending side of a transfer, only tries that waited the peer's time-out count: the short
    // waits while the timer backs off from a fast round trip come on top.
    for (int sent_before = 0, tries = 0; tries < params.Tries; ++sent_before) {
        if (params.Deadline.Passed() || Cancelled(params)) return std::nullopt;
        const TClock::time_point sent = TClock::now();
        socket.Send_To(peer, request.data(), request.size());
        const bool counts = timer->At_Longest();
        TWait wait(params, timer->Wait_Ms());
        while (std::optional<TUdp_Datagram> d = wait.Next(socket))
            if (d->From.Address == peer.Address && accept(*d)) {
                if (sent_before == 0) timer->Sample(Micros_Since(sent));
                // Only an exchange that was answered tells of the link: each try before was a round trip lost.
                if (params.Estimate) {
                    params.Estimate->Delivered(2u + static_cast<unsigned>(sent_before));
                    params.Estimate->Lost(static_cast<unsigned>(sent_before));
                }
                return d;
            }
        if (counts) ++tries;
        timer->Back_Off();
    }
    return std::nullopt;
}
