// The two halves of a TFTP transfer: sending blocks and answering ACKs, receiving blocks and sending ACKs.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Tftp_Transfer.h"

#include <algorithm>

#include "common/UComon_Printable.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Cancel_Poll_Ms = 100;

TTransfer_Result Failure(TTransfer_Result::TKind kind, std::string message, const TTransfer_Result& so_far)
{
    TTransfer_Result r = so_far;
    r.Kind = kind;
    r.Message = std::move(message);
    return r;
}

bool Cancelled(const TTransfer_Params& params) { return params.Cancel && params.Cancel->load(); }

// One wait of a transfer: at most wait_ms from its start, whatever arrives meanwhile.
class TWait {
public:
    TWait(const TTransfer_Params& params, int wait_ms) : params_(params), end_(TClock::now() + std::chrono::milliseconds(wait_ms)) {}
    // The next datagram of this wait; nullopt when the wait is over.
    std::optional<TUdp_Datagram> Next(IUdp_Socket& socket) const
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - TClock::now()).count();
            if (left <= 0 || params_.Deadline.Passed() || Cancelled(params_)) return std::nullopt;
            // A cancellable wait looks at its flag at least every Cancel_Poll_Ms.
            const int step = params_.Cancel ? std::min<int>(static_cast<int>(left), Cancel_Poll_Ms) : static_cast<int>(left);
            if (std::optional<TUdp_Datagram> d = socket.Receive(params_.Deadline.Clamp(step))) return d;
        }
    }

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

int64_t Micros_Since(TClock::time_point t) { return std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - t).count(); }

// A datagram of the peer's, decoded; strangers get error 5 and are passed over, and so is anything that
// is no TFTP packet.
std::optional<TTftp_Packet> From_Peer(const TTransfer_Link& link, const TUdp_Datagram& d)
{
    if (!(d.From == link.Peer)) {
        const std::vector<uint8_t> e = Encode_Tftp(Tftp_Error_Packet(TTftp_Error::Unknown_Transfer_Id, "unknown transfer ID"));
        link.Socket.Send_To(d.From, e.data(), e.size());
        return std::nullopt;
    }
    return Decode_Tftp(d.Bytes.data(), d.Bytes.size());
}

std::string No_Answer_Text(const TTransfer_Params& params, const std::string& what, int last_wait_ms)
{
    return "no answer to " + what + " after " + std::to_string(params.Tries) + " tries, the last after " + std::to_string(last_wait_ms) + " ms";
}

std::string Out_Of_Time_Text() { return "the time allowed for the whole update ran out"; }

// Why a wait ended without what it waited for, when it was not its own time.
std::optional<TTransfer_Result> Interrupted(const TTransfer_Params& params, const TTransfer_Result& so_far)
{
    if (Cancelled(params)) return Failure(TTransfer_Result::Cancelled, "cancelled", so_far);
    if (params.Deadline.Passed()) return Failure(TTransfer_Result::Out_Of_Time, Out_Of_Time_Text(), so_far);
    return std::nullopt;
}

TTransfer_Result Peer_Failure(const TTftp_Packet& error, const TTransfer_Result& so_far)
{
    TTransfer_Result f = Failure(TTransfer_Result::Peer_Error, Describe_Peer_Error(error), so_far);
    f.Error_Code = error.Error_Code;
    return f;
}

// Blocks are counted from 1 without end; on the wire they are numbered modulo 65536 (wrapping to 0, as
// common servers expect).
uint16_t Wire_Block(uint64_t block) { return static_cast<uint16_t>(block); }
// How far the wire number lies ahead of the counted block (modulo 65536).
uint16_t Ahead_Of(uint16_t wire, uint64_t block) { return static_cast<uint16_t>(wire - Wire_Block(block)); }

// The sending side's state: blocks acknowledged, the window out, its tries.
class TSender {
public:
    TSender(const TTransfer_Link& link, const TTransfer_Params& params, const std::vector<uint8_t>& data)
        : link_(link),
          params_(params),
          data_(data),
          timer_(params),
          last_(data.size() / params.Block_Size + 1),
          window_(std::max<size_t>(params.Window_Size, 1)),
          sent_at_(window_)
    {
    }

    TTransfer_Result Run(const TBlock_Hook& hook)
    {
        // Only sendings that waited the peer's own time-out count: the short waits of a fast link would
        // otherwise give up before the peer has once waited for us.
        int tries = 0;
        bool resent = false;
        while (acknowledged_ < last_) {
            if (std::optional<TTransfer_Result> i = Interrupted(params_, result_)) return *i;
            if (tries == params_.Tries)
                return Failure(TTransfer_Result::No_Answer, No_Answer_Text(params_, "block " + std::to_string(acknowledged_ + 1), last_wait_ms_), result_);
            Send_Window(!resent);
            const bool counts = timer_->At_Longest();
            std::optional<TTftp_Packet> error;
            if (!Await_Progress(error)) {
                if (error) return Peer_Failure(*error, result_);
                if (counts) ++tries;
                timer_->Back_Off();
                resent = true;
                continue;
            }
            tries = 0;
            resent = false;
            result_.Bytes = std::min<size_t>(acknowledged_ * params_.Block_Size, data_.size());
            result_.Blocks = static_cast<uint32_t>(acknowledged_);
            if (hook && !hook(result_.Blocks, result_.Bytes)) return Failure(TTransfer_Result::Stopped, "stopped", result_);
        }
        return result_;
    }

private:
    uint64_t Window_End() const { return std::min<uint64_t>(acknowledged_ + window_, last_); }

    void Send_Window(bool first_try)
    {
        first_try_ = first_try;
        for (uint64_t b = acknowledged_ + 1; b <= Window_End(); ++b) {
            const size_t offset = static_cast<size_t>((b - 1) * params_.Block_Size);
            const size_t size = std::min(params_.Block_Size, data_.size() - offset);
            sent_at_[static_cast<size_t>(b - acknowledged_ - 1)] = TClock::now();
            link_.Send(Tftp_Data(Wire_Block(b), data_.data() + offset, size));
        }
    }

    // Waits for an ACK of a block of the window; false when the wait ran out (error: the peer's refusal).
    bool Await_Progress(std::optional<TTftp_Packet>& error)
    {
        last_wait_ms_ = timer_->Wait_Ms();
        TWait wait(params_, last_wait_ms_);
        while (std::optional<TUdp_Datagram> d = wait.Next(link_.Socket)) {
            std::optional<TTftp_Packet> p = From_Peer(link_, *d);
            if (!p) continue;
            if (p->Op == TTftp_Op::ERROR) {
                error = p;
                return false;
            }
            if (p->Op != TTftp_Op::ACK) continue;
            // An ACK of anything before the window is a late duplicate: answering it would double every later block.
            const uint16_t ahead = Ahead_Of(p->Block, acknowledged_ + 1);
            if (ahead >= Window_End() - acknowledged_) continue;
            if (first_try_) timer_->Sample(Micros_Since(sent_at_[ahead]));
            acknowledged_ += ahead + 1u;
            return true;
        }
        return false;
    }

    const TTransfer_Link& link_;
    const TTransfer_Params& params_;
    const std::vector<uint8_t>& data_;
    TTimer_Use timer_;
    const uint64_t last_;  // the last block: shorter than a block, perhaps empty
    const size_t window_;
    uint64_t acknowledged_ = 0;
    std::vector<TClock::time_point> sent_at_;  // of each block of the window out
    bool first_try_ = true;
    int last_wait_ms_ = 0;
    TTransfer_Result result_;
};

}  // namespace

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

std::string Describe_Peer_Error(const TTftp_Packet& error)
{
    std::string text = "TFTP error " + std::to_string(error.Error_Code) + " (" + Tftp_Error_Text(error.Error_Code) + ")";
    if (!error.Error_Message.empty()) text += ": " + Printable_Text(error.Error_Message);
    return text;
}

TTransfer_Result Send_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const std::vector<uint8_t>& data,
                             const TBlock_Hook& hook)
{
    return TSender(link, params, data).Run(hook);
}

namespace {

// The receiving side's state: the blocks in order so far, the ACK that last went out.
class TReceiver {
public:
    TReceiver(const TTransfer_Link& link, const TTransfer_Params& params, const TTftp_Packet& last_sent, size_t max_bytes,
              std::vector<uint8_t>& data, const TReceive_Hooks& hooks)
        : link_(link), params_(params), resend_(last_sent), max_bytes_(max_bytes), data_(data), hooks_(hooks)
    {
        data_.clear();
    }

    TTransfer_Result Run(std::optional<TTftp_Packet> pending)
    {
        int attempts = 1;  // last_sent has gone out once
        for (;;) {
            std::optional<TTftp_Packet> p = pending ? pending : Next();
            pending.reset();
            if (!p) {
                if (std::optional<TTransfer_Result> i = Interrupted(params_, result_)) return *i;
                if (attempts >= params_.Tries)
                    return Failure(TTransfer_Result::No_Answer,
                                   No_Answer_Text(params_, "block " + std::to_string(result_.Blocks + 1) + "'s request", params_.Timeout_Ms), result_);
                ++attempts;
                Answer(Ack_In_Order());
                continue;
            }
            if (p->Op == TTftp_Op::ERROR) return Peer_Failure(*p, result_);
            // A repeated OACK: our answer to it was lost.
            if (p->Op == TTftp_Op::OACK && result_.Blocks == 0 && resend_.Op == TTftp_Op::ACK) link_.Send(resend_);
            if (p->Op != TTftp_Op::DATA) continue;
            const uint16_t ahead = Ahead_Of(p->Block, result_.Blocks + 1u);
            if (ahead != 0) {
                Out_Of_Order(*p, ahead);
                continue;
            }
            if (std::optional<TTransfer_Result> end = Take(*p)) return *end;
            attempts = 1;
        }
    }

private:
    // The next packet of the peer's within the wait; nullopt when the wait ran out.
    std::optional<TTftp_Packet> Next()
    {
        if (!wait_) wait_.emplace(params_, params_.Timeout_Ms);
        while (std::optional<TUdp_Datagram> d = wait_->Next(link_.Socket))
            if (std::optional<TTftp_Packet> p = From_Peer(link_, *d)) return p;
        wait_.reset();
        return std::nullopt;
    }

    // Sends an answer; the next wait starts with it.
    void Answer(const TTftp_Packet& packet)
    {
        Acknowledge(packet);
        wait_.reset();
    }

    // Sends an ACK (or what stands for it before block 1); the window counts again from here.
    void Acknowledge(const TTftp_Packet& packet)
    {
        resend_ = packet;
        link_.Send(packet);
        since_ack_ = 0;
    }

    void Out_Of_Order(const TTftp_Packet& p, uint16_t ahead)
    {
        if (result_.Blocks == 0) return;  // nothing to acknowledge yet: the request or ACK 0 goes out again on time
        const bool repeated_last = p.Block == Wire_Block(result_.Blocks);
        // A block ahead: one before it was lost; the sender starts again behind the last in order.
        if (ahead < 0x8000 && !rolled_back_) {
            rolled_back_ = true;
            Answer(Ack_In_Order());
        } else if (repeated_last) {
            // The sender has not heard of it: our ACK was lost, or none was due yet. A repeat does not
            // lengthen the wait.
            Acknowledge(Ack_In_Order());
        }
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
        wait_.reset();  // progress: the wait starts again
        if (hooks_.On_Block && !hooks_.On_Block(result_.Blocks, result_.Bytes)) return Failure(TTransfer_Result::Stopped, "stopped", result_);
        const bool last = p.Data.size() < params_.Block_Size;
        if (last && hooks_.On_Complete)
            if (std::optional<TTftp_Packet> refusal = hooks_.On_Complete(data_)) {
                link_.Send(*refusal);
                return Failure(TTransfer_Result::Refused_Here, Describe_Peer_Error(*refusal), result_);
            }
        ++since_ack_;
        if (last || since_ack_ >= params_.Window_Size) Answer(Ack_In_Order());
        if (last) return result_;
        return std::nullopt;
    }

    const TTransfer_Link& link_;
    const TTransfer_Params& params_;
    TTftp_Packet resend_;
    size_t max_bytes_;
    std::vector<uint8_t>& data_;
    const TReceive_Hooks& hooks_;
    std::optional<TWait> wait_;
    size_t since_ack_ = 0;      // blocks taken since the last ACK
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
        std::optional<TTftp_Packet> p = From_Peer(link, *d);
        if (p && p->Op == TTftp_Op::DATA && p->Block == last_block) link.Send(Tftp_Ack(last_block));
    }
}

std::optional<TUdp_Datagram> Exchange(IUdp_Socket& socket, const TUdp_Endpoint& peer, const std::vector<uint8_t>& request,
                                      const TTransfer_Params& params, const std::function<bool(const TUdp_Datagram&)>& accept)
{
    TTimer_Use timer(params);
    // As on the sending side, only sendings that waited the peer's own time-out count; the request is the
    // same each time, so an answer to any of them is taken.
    for (int tries = 0, sendings = 0; tries < params.Tries; ++sendings) {
        if (params.Deadline.Passed() || Cancelled(params)) return std::nullopt;
        const TClock::time_point sent = TClock::now();
        if (timer->At_Longest()) ++tries;
        socket.Send_To(peer, request.data(), request.size());
        TWait wait(params, timer->Wait_Ms());
        while (std::optional<TUdp_Datagram> d = wait.Next(socket))
            if (d->From.Address == peer.Address && accept(*d)) {
                if (sendings == 0) timer->Sample(Micros_Since(sent));
                return d;
            }
        timer->Back_Off();
    }
    return std::nullopt;
}
