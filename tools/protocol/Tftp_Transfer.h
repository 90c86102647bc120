// The two halves of a TFTP transfer after the request: sending blocks and answering ACKs, receiving
// blocks and sending ACKs, and the request exchange before them. The client and the device each use
// both halves (write and read back).
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Link_Estimate.h"
#include "protocol/Retransmit_Timer.h"
#include "protocol/Tftp_Packet.h"
#include "platform/Udp_Socket.h"

// The end of the time a whole job may take; every wait stops there.
class TDeadline {
public:
    using TClock = std::chrono::steady_clock;
    static TDeadline After_Ms(int64_t ms) { return TDeadline(TClock::now() + std::chrono::milliseconds(ms)); }
    static TDeadline Never() { return TDeadline(TClock::time_point::max()); }
    bool Passed() const { return TClock::now() >= end_; }
    // ms, cut to what is left (0 once passed).
    int Clamp(int ms) const;

private:
    explicit TDeadline(TClock::time_point end) : end_(end) {}
    TClock::time_point end_;
};

struct TTransfer_Params {
    int Timeout_Ms = 1000;  // the first wait for an answer; the receiving side's every wait
    int Max_Timeout_Ms = 0; // the longest wait after time-outs (0: Timeout_Ms), the time-out the peer was told
    int Tries = 5;          // sendings of one packet, the first included; an answer starts the count again. The
                            // sending side counts only those that waited Max_Timeout_Ms
    int Stall_Ms = 10000;   // and a transfer gives up only once no block has moved for this long
    size_t Block_Size = Tftp_Default_Block_Size;
    size_t Window_Size = 1;  // blocks between ACKs (RFC 7440); 1: lock-step
    TDeadline Deadline = TDeadline::Never();
    const std::atomic<bool>* Cancel = nullptr;  // set: the transfer ends at its next wait
    TRetransmit_Timer* Timer = nullptr;  // the waits of every exchange with one peer; none: the transfer's own
    TLink_Estimate* Estimate = nullptr;  // told what got through and what was lost, when given
};

// The socket of one transfer and its peer: a datagram from any other address or port is a stranger
// and is answered with error 5 (unknown transfer ID), the transfer goes on.
struct TTransfer_Link {
    IUdp_Socket& Socket;
    TUdp_Endpoint Peer;
    void Send(const TTftp_Packet& packet) const;
    // A datagram of the peer's, decoded; a stranger's gets error 5 and, like anything that is no TFTP
    // packet, nullopt.
    std::optional<TTftp_Packet> Take(const TUdp_Datagram& d) const;
};

struct TTransfer_Result {
    enum TKind { Done, No_Answer, Peer_Error, Refused_Here, Out_Of_Time, Stopped, Cancelled } Kind = Done;
    std::string Message;        // why it failed, for the report
    uint16_t Error_Code = 0;    // Peer_Error: the code the peer sent
    size_t Bytes = 0;           // bytes sent and acknowledged, or received
    uint32_t Blocks = 0;        // blocks acknowledged or received
    uint32_t Waits_Run_Out = 0; // waits of this side that ended without what they waited for
    bool Ok() const { return Kind == Done; }
};

// Called after each acknowledged or received block with the bytes so far; false stops the transfer
// at once, without a further packet (the device's faults use it).
using TBlock_Hook = std::function<bool(uint32_t blocks, size_t bytes)>;

// Where the sending side takes its blocks from, as they go: Size bytes in all; Read fills out with the
// size bytes from offset (false: they cannot be had, and the transfer ends).
struct TBlock_Source {
    uint64_t Size = 0;
    std::function<bool(uint64_t offset, size_t size, uint8_t* out)> Read;
};

// Sends the source as blocks 1, 2, ..., a window of them at a time, and waits for the ACK of the window's
// last; an ACK of an earlier block of the window starts the next window behind it. The ACK of the block
// before the window (the receiver's rollback) sends the window again at once, once per window; any other
// ACK outside the window is a late duplicate. Otherwise blocks go out again only when a wait runs out.
TTransfer_Result Send_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const TBlock_Source& source,
                             const TBlock_Hook& hook = nullptr);
TTransfer_Result Send_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const std::vector<uint8_t>& data,
                             const TBlock_Hook& hook = nullptr);

// Called with the whole data before the last block is acknowledged; an error packet returned goes out
// instead of that ACK (the device refuses an image that is not sound).
using TComplete_Hook = std::function<std::optional<TTftp_Packet>(const std::vector<uint8_t>& data)>;

struct TReceive_Hooks {
    TBlock_Hook On_Block;
    TComplete_Hook On_Complete;
};

// Receives blocks 1, 2, ... into data, acknowledging each window's last block (the window counted from the
// last ACK sent) and the file's last block; a block ahead of the next in order is answered at once with
// the ACK of the last in order (RFC 7440's rollback), once until the gap is filled, and so is each wait
// that runs out, even in the middle of a window. A repeat of blocks held is answered only when every
// block held is acknowledged and that ACK is older than the sender's shortest wait (the ACK was lost); a
// window sent again for its lost tail brings no ACK before it is complete. last_sent is what goes out
// again while block 1 is awaited (the request, the OACK or ACK 0), and what answers a repeated OACK;
// first is block 1 when it came as the answer to the request. More than max_bytes is refused.
TTransfer_Result Receive_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const TTftp_Packet& last_sent,
                                const std::optional<TTftp_Packet>& first, size_t max_bytes, std::vector<uint8_t>& data,
                                const TReceive_Hooks& hooks = {});

// After the last ACK: for one wait, acknowledge the last block again if the peer did not get the ACK.
void Linger_After_Last_Ack(const TTransfer_Link& link, const TTransfer_Params& params, uint16_t last_block);

// Sends request to peer until a datagram that accept takes arrives from peer's address (any port),
// within the tries (those that waited Max_Timeout_Ms); nullopt when none did, or the deadline passed.
std::optional<TUdp_Datagram> Exchange(IUdp_Socket& socket, const TUdp_Endpoint& peer, const std::vector<uint8_t>& request,
                                      const TTransfer_Params& params, const std::function<bool(const TUdp_Datagram&)>& accept);

// The report's wording of an error packet: "TFTP error 2 (access violation): <message>".
std::string Describe_Peer_Error(const TTftp_Packet& error);
