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

// One wait of a transfer: at most Timeout_Ms from its start, whatever arrives meanwhile.
class TWait {
public:
    explicit TWait(const TTransfer_Params& params) : params_(params), end_(TClock::now() + std::chrono::milliseconds(params.Timeout_Ms)) {}
    // The next datagram of this wait; nullopt when the wait is over.
    std::optional<TUdp_Datagram> Next(IUdp_Socket& socket) const
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - TClock::now()).count();
            if (left <= 0 || params_.Deadline.Passed() || Cancelled()) return std::nullopt;
            // A cancellable wait looks at its flag at least every Cancel_Poll_Ms.
            const int step = params_.Cancel ? std::min<int>(static_cast<int>(left), Cancel_Poll_Ms) : static_cast<int>(left);
            if (std::optional<TUdp_Datagram> d = socket.Receive(params_.Deadline.Clamp(step))) return d;
        }
    }

private:
    bool Cancelled() const { return params_.Cancel && params_.Cancel->load(); }
    const TTransfer_Params& params_;
    TClock::time_point end_;
};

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

std::string No_Answer_Text(const TTransfer_Params& params, const std::string& what)
{
    return "no answer to " + what + " after " + std::to_string(params.Tries) + " tries of " + std::to_string(params.Timeout_Ms) + " ms";
}

std::string Out_Of_Time_Text() { return "the time allowed for the whole update ran out"; }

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
    TTransfer_Result r;
    size_t offset = 0;
    uint16_t block = 1;
    for (;;) {
        const size_t size = std::min(params.Block_Size, data.size() - offset);
        const TTftp_Packet packet = Tftp_Data(block, data.data() + offset, size);
        bool acknowledged = false;
        for (int attempt = 0; attempt < params.Tries && !acknowledged; ++attempt) {
            if (params.Deadline.Passed()) return Failure(TTransfer_Result::Out_Of_Time, Out_Of_Time_Text(), r);
            link.Send(packet);
            TWait wait(params);
            while (std::optional<TUdp_Datagram> d = wait.Next(link.Socket)) {
                std::optional<TTftp_Packet> p = From_Peer(link, *d);
                if (!p) continue;
                if (p->Op == TTftp_Op::ERROR) {
                    TTransfer_Result f = Failure(TTransfer_Result::Peer_Error, Describe_Peer_Error(*p), r);
                    f.Error_Code = p->Error_Code;
                    return f;
                }
                // An ACK of an earlier block is a late duplicate: answering it would double every later block.
                if (p->Op == TTftp_Op::ACK && p->Block == block) {
                    acknowledged = true;
                    break;
                }
            }
        }
        if (!acknowledged) {
            if (params.Deadline.Passed()) return Failure(TTransfer_Result::Out_Of_Time, Out_Of_Time_Text(), r);
            return Failure(TTransfer_Result::No_Answer, No_Answer_Text(params, "block " + std::to_string(r.Blocks + 1)), r);
        }
        offset += size;
        r.Bytes = offset;
        ++r.Blocks;
        if (hook && !hook(r.Blocks, r.Bytes)) return Failure(TTransfer_Result::Stopped, "stopped", r);
        if (size < params.Block_Size) return r;
        ++block;  // wraps to 0 after 65535, as common servers expect
    }
}

TTransfer_Result Receive_Blocks(const TTransfer_Link& link, const TTransfer_Params& params, const TTftp_Packet& last_sent,
                                const std::optional<TTftp_Packet>& first, size_t max_bytes, std::vector<uint8_t>& data,
                                const TReceive_Hooks& hooks)
{
    TTransfer_Result r;
    data.clear();
    TTftp_Packet resend = last_sent;
    uint16_t expected = 1;
    std::optional<TTftp_Packet> pending = first;
    int attempts = 1;  // last_sent has gone out once
    for (;;) {
        std::optional<TTftp_Packet> p = pending;
        pending.reset();
        if (!p) {
            TWait wait(params);
            while (std::optional<TUdp_Datagram> d = wait.Next(link.Socket)) {
                p = From_Peer(link, *d);
                if (p) break;
            }
        }
        if (!p) {
            if (params.Deadline.Passed()) return Failure(TTransfer_Result::Out_Of_Time, Out_Of_Time_Text(), r);
            if (attempts >= params.Tries) return Failure(TTransfer_Result::No_Answer, No_Answer_Text(params, "block " + std::to_string(r.Blocks + 1) + "'s request"), r);
            ++attempts;
            link.Send(resend);
            continue;
        }
        if (p->Op == TTftp_Op::ERROR) {
            TTransfer_Result f = Failure(TTransfer_Result::Peer_Error, Describe_Peer_Error(*p), r);
            f.Error_Code = p->Error_Code;
            return f;
        }
        if (p->Op != TTftp_Op::DATA) continue;
        if (p->Block == static_cast<uint16_t>(expected - 1) && r.Blocks > 0) {
            link.Send(resend);  // our ACK was lost; the repeated block is not stored twice
            continue;
        }
        if (p->Block != expected) continue;
        if (p->Data.size() > params.Block_Size) {
            link.Send(Tftp_Error_Packet(TTftp_Error::Illegal_Operation, "block larger than the agreed block size"));
            return Failure(TTransfer_Result::Refused_Here, "block " + std::to_string(r.Blocks + 1) + " is larger than the agreed block size", r);
        }
        if (data.size() + p->Data.size() > max_bytes) {
            link.Send(Tftp_Error_Packet(TTftp_Error::Disk_Full, "more than " + std::to_string(max_bytes) + " bytes"));
            return Failure(TTransfer_Result::Refused_Here, "more data arrived than the " + std::to_string(max_bytes) + " bytes expected", r);
        }
        data.insert(data.end(), p->Data.begin(), p->Data.end());
        r.Bytes = data.size();
        ++r.Blocks;
        if (hooks.On_Block && !hooks.On_Block(r.Blocks, r.Bytes)) return Failure(TTransfer_Result::Stopped, "stopped", r);
        const bool last = p->Data.size() < params.Block_Size;
        if (last && hooks.On_Complete)
            if (std::optional<TTftp_Packet> refusal = hooks.On_Complete(data)) {
                link.Send(*refusal);
                return Failure(TTransfer_Result::Refused_Here, Describe_Peer_Error(*refusal), r);
            }
        resend = Tftp_Ack(expected);
        link.Send(resend);
        attempts = 1;
        if (last) return r;
        ++expected;
    }
}

void Linger_After_Last_Ack(const TTransfer_Link& link, const TTransfer_Params& params, uint16_t last_block)
{
    TWait wait(params);
    while (std::optional<TUdp_Datagram> d = wait.Next(link.Socket)) {
        std::optional<TTftp_Packet> p = From_Peer(link, *d);
        if (p && p->Op == TTftp_Op::DATA && p->Block == last_block) link.Send(Tftp_Ack(last_block));
    }
}

std::optional<TUdp_Datagram> Exchange(IUdp_Socket& socket, const TUdp_Endpoint& peer, const std::vector<uint8_t>& request,
                                      const TTransfer_Params& params, const std::function<bool(const TUdp_Datagram&)>& accept)
{
    for (int attempt = 0; attempt < params.Tries; ++attempt) {
        if (params.Deadline.Passed()) return std::nullopt;
        socket.Send_To(peer, request.data(), request.size());
        TWait wait(params);
        while (std::optional<TUdp_Datagram> d = wait.Next(socket))
            if (d->From.Address == peer.Address && accept(*d)) return d;
    }
    return std::nullopt;
}
