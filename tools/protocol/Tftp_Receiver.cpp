// The receiving side of a transfer: blocks in, in order, and the ACKs that answer them.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Tftp_Transfer.h"
#include "protocol/Tftp_Wait.h"
#include "protocol/Tftp_Window.h"

namespace {

using namespace Tftp_Wait;

// A repeat sooner than this after our ACK is the sender's own resend (its wait is never shorter than
// Min_Wait_Ms), not its answer to a lost ACK: acknowledging it would double the next window.
constexpr auto Repeat_Guard = std::chrono::milliseconds(TRetransmit_Timer::Min_Wait_Ms / 2);

class TReceiver {
public:
    TReceiver(const TTransfer_Link& link, const TTransfer_Params& params, const TTftp_Packet& last_sent, size_t max_bytes,
              std::vector<uint8_t>& data, const TReceive_Hooks& hooks)
        : link_(link), params_(params), resend_(last_sent), max_bytes_(max_bytes), data_(data), hooks_(hooks), stall_(params)
    {
        data_.clear();
    }

    TTransfer_Result Run(std::optional<TTftp_Packet> pending)
    {
        for (;;) {
            std::optional<TTftp_Packet> p = pending ? pending : Next();
            pending.reset();
            if (!p) {
                if (std::optional<TTransfer_Result> i = Interrupted(params_, result_)) return *i;
                stall_.Waited();
                ++result_.Waits_Run_Out;
                if (stall_.Given_Up())
                    return Failure(TTransfer_Result::No_Answer,
                                   No_Answer_Text(stall_.Waits(), "block " + std::to_string(result_.Blocks + 1) + "'s request", params_.Timeout_Ms), result_);
                Note(0, 1);
                Answer(Ack_In_Order());
                continue;
            }
            if (p->Op == TTftp_Op::ERROR) return Peer_Failure(*p, result_);
            // A repeated OACK: our answer to it was lost.
            if (p->Op == TTftp_Op::OACK && result_.Blocks == 0 && resend_.Op == TTftp_Op::ACK) link_.Send(resend_);
            if (p->Op != TTftp_Op::DATA) continue;
            const uint16_t ahead = Ahead_Of(p->Block, result_.Blocks + 1u);
            if (ahead == 0) {
                if (std::optional<TTransfer_Result> end = Take(*p)) return *end;
            } else if (Lies_Behind(ahead)) {
                Repeat(p->Block);
            } else {
                Gap();
            }
        }
    }

private:
    // The next packet of the peer's within the wait; nullopt when the wait ran out.
    std::optional<TTftp_Packet> Next()
    {
        if (!wait_) wait_.emplace(params_, params_.Timeout_Ms);
        while (std::optional<TUdp_Datagram> d = wait_->Next(link_.Socket))
            if (std::optional<TTftp_Packet> p = link_.Take(*d)) return p;
        wait_.reset();
        return std::nullopt;
    }

    // Sends an answer; the next wait starts with it.
    void Answer(const TTftp_Packet& packet)
    {
        Acknowledge(packet);
        wait_.reset();
    }

    // Sends an ACK (or what stands for it before block 1); the next window counts from here.
    void Acknowledge(const TTftp_Packet& packet)
    {
        resend_ = packet;
        link_.Send(packet);
        acknowledged_ = result_.Blocks;
        acknowledged_at_ = TClock::now();
    }

    // A block ahead: one before it was lost, and the sender is to start again behind the last in order.
    // Once: the rest of that window is passed over. Before block 1 that is ACK 0, while what stands for
    // it (the OACK, ACK 0) still goes out again on time.
    void Gap()
    {
        if (rolled_back_) return;
        rolled_back_ = true;
        Note(0, 1);
        if (result_.Blocks > 0) return Answer(Ack_In_Order());
        link_.Send(Tftp_Ack(0));
        acknowledged_at_ = TClock::now();
        wait_.reset();
    }

    // A block held already. When it is the last one held and every block held is acknowledged, the sender
    // did not hear that ACK: once per window sent again, as its last block comes. With blocks held that
    // are not acknowledged, the sender is sending the window again for its lost tail, and the tail
    // completes it. A repeat does not lengthen the wait.
    void Repeat(uint16_t block)
    {
        if (result_.Blocks == 0 || block != Wire_Block(result_.Blocks) || acknowledged_ != result_.Blocks) return;
        if (TClock::now() - acknowledged_at_ < Repeat_Guard) return;
        Acknowledge(Ack_In_Order());
    }

    // What the sender is to hear again: the last block in order, even in the middle of a window (else the
    // sender keeps resending blocks we have); before any block, what last went out.
    TTftp_Packet Ack_In_Order() const { return result_.Blocks == 0 ? resend_ : Tftp_Ack(Wire_Block(result_.Blocks)); }

    // Stores the next block in order; the result once the transfer is over.
    std::optional<TTransfer_Result> Take(const TTftp_Packet& p)
    {
        if (p.Data.size() > params_.Block_Size) {
            link_.Send(Tftp_Error_Packet(TTftp_Error::Illegal_Operation, "block larger than the agreed block size"));
            return Failure(TTransfer_Result::Refused_Here, "block " + std::to_string(result_.Blocks + 1) + " is larger than the agreed block size", result_);
        }
        if (data_.size() + p.Data.size() > max_bytes_) {
            link_.Send(Tftp_Error_Packet(TTftp_Error::Disk_Full, "more than " + std::to_string(max_bytes_) + " bytes"));
            return Failure(TTransfer_Result::Refused_Here, "more data arrived than the " + std::to_string(max_bytes_) + " bytes expected", result_);
        }
        data_.insert(data_.end(), p.Data.begin(), p.Data.end());
        result_.Bytes = data_.size();
        ++result_.Blocks;
        rolled_back_ = false;
        stall_.Moved();
        Note(1, 0);
        wait_.reset();  // progress: the wait starts again
        if (hooks_.On_Block && !hooks_.On_Block(result_.Blocks, result_.Bytes)) return Failure(TTransfer_Result::Stopped, "stopped", result_);
        const bool last = p.Data.size() < params_.Block_Size;
        if (last && hooks_.On_Complete)
            if (std::optional<TTftp_Packet> refusal = hooks_.On_Complete(data_)) {
                link_.Send(*refusal);
                return Failure(TTransfer_Result::Refused_Here, Describe_Peer_Error(*refusal), result_);
            }
        if (last || result_.Blocks - acknowledged_ >= params_.Window_Size) Answer(Ack_In_Order());
        if (last) return result_;
        return std::nullopt;
    }

    void Note(uint64_t delivered, uint64_t lost) const { Note_Link(params_.Estimate, delivered, lost); }

    const TTransfer_Link& link_;
    const TTransfer_Params& params_;
    TTftp_Packet resend_;
    size_t max_bytes_;
    std::vector<uint8_t>& data_;
    const TReceive_Hooks& hooks_;
    TStall_Watch stall_;
    std::optional<TWait> wait_;
    uint64_t acknowledged_ = 0;  // the blocks held when the last ACK went out
    TClock::time_point acknowledged_at_;
    bool rolled_back_ = false;  // the rollback ACK has gone out; no other until a block in order arrives
    TTransfer_Result result_;
};

}  // namespace

TTransfer_Result Receive_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const TTftp_Packet& last_sent,
                                const std::optional<TTftp_Packet>& first, size_t max_bytes, std::vector<uint8_t>& data,
                                const TReceive_Hooks& hooks)
{
    return TReceiver(link, params, last_sent, max_bytes, data, hooks).Run(first);
}

void Linger_After_Last_Ack(const TTransfer_Link& link, const TTransfer_Params& params, uint16_t last_block)
{
    TWait wait(params, params.Timeout_Ms);
    while (std::optional<TUdp_Datagram> d = wait.Next(link.Socket)) {
        std::optional<TTftp_Packet> p = link.Take(*d);
        if (p && p->Op == TTftp_Op::DATA && p->Block == last_block) link.Send(Tftp_Ack(last_block));
    }
}
