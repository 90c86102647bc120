// The update tool's side of a transfer, against a device that the fuzz input plays. The write: the first
// answer to the request (an OACK with any options, ACK 0, an error), then ACKs, DATA, errors, OACKs,
// garbage and strangers in any order, and silence. The read-back: the device's true blocks in any order
// and number, some with bytes too many, among the same noise. A write the tool calls done went out whole
// and was acknowledged to its last block; a read-back it calls done holds exactly the device's image.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <chrono>
#include <map>
#include <thread>

#include "Fuzz_Socket.h"
#include "Fuzz_Support.h"
#include "protocol/Device_Options.h"
#include "protocol/Tftp_Options.h"
#include "protocol/Tftp_Transfer.h"

namespace {

const TUdp_Endpoint Device{0x7F000002, 50000}, Stranger{0x7F000002, 50001};
constexpr int Wait_Ms = 5;
constexpr int Max_Silences = 3;

TTransfer_Params Params(size_t block_size)
{
    TTransfer_Params p;
    p.Timeout_Ms = Wait_Ms;
    p.Tries = 2;
    p.Block_Size = block_size;
    return p;
}

// Silence (a few times), else what the phase makes; an error once the input has run out, so every run ends.
class TDevice_Play {
public:
    explicit TDevice_Play(FuzzedDataProvider& in) : in_(in) {}
    template <class TMake>
    std::optional<TUdp_Datagram> operator()(int timeout_ms, TMake make)
    {
        if (in_.remaining_bytes() == 0) return Datagram_Of(Device, Tftp_Error_Packet(TTftp_Error::Not_Defined, "script ended"));
        if (in_.ConsumeIntegralInRange(0, 15) == 0 && silences_++ < Max_Silences) {
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
            return std::nullopt;
        }
        return make();
    }

private:
    FuzzedDataProvider& in_;
    int silences_ = 0;
};

// The agreement stays within what was asked.
void Check_Agreement(const TTftp_Wish& wish, const TTftp_Agreed& a)
{
    FUZZ_CHECK(a.Block_Size >= Tftp_Min_Block_Size && a.Block_Size <= wish.Block_Size);
    if (a.Size) FUZZ_CHECK(wish.Size && (*wish.Size == 0 || *a.Size == *wish.Size));
    for (const TTftp_Option& o : a.Extra) FUZZ_CHECK(Find_Option(wish.Extra, o.Name) == o.Value);
}

// The first answer to a request, agreed as the tool agrees it; nullopt when the transfer does not start.
std::optional<TTftp_Agreed> Agree(const TTftp_Wish& wish, const TTftp_Packet& answer)
{
    if (answer.Op != TTftp_Op::OACK) return std::nullopt;
    const TTftp_Client_Agreement a = Agree_As_Client(wish, answer.Options);
    FUZZ_CHECK(a.Agreed.has_value() == a.Refusal.empty());
    if (a.Agreed) Check_Agreement(wish, *a.Agreed);
    return a.Agreed;
}

TTftp_Packet First_Answer(FuzzedDataProvider& in, const TTftp_Wish& wish)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: {
        TTftp_Packet oack;
        oack.Op = TTftp_Op::OACK;
        for (const TTftp_Option& o : Request_Options(wish))
            if (in.ConsumeBool()) oack.Options.push_back(o);
        if (in.ConsumeBool()) oack.Options.push_back({"blksize", std::to_string(in.ConsumeIntegralInRange<size_t>(1, 2000))});
        return oack;
    }
    case 1: return Tftp_Ack(0);
    default: return Any_Packet(in);
    }
}

void Write(FuzzedDataProvider& in, const std::vector<uint8_t>& image, const TTftp_Wish& wish)
{
    const TTftp_Packet first = First_Answer(in, wish);
    std::optional<TTftp_Agreed> agreed = Agree(wish, first);
    if (!agreed && !(first.Op == TTftp_Op::ACK && first.Block == 0)) return;
    const size_t block_size = agreed ? agreed->Block_Size : Tftp_Default_Block_Size;
    TDevice_Play play(in);
    std::vector<TFuzz_Event> log;
    TFuzz_Socket socket([&](int ms) {
        return play(ms, [&]() -> std::optional<TUdp_Datagram> {
            if (in.ConsumeIntegralInRange(0, 2) == 0) return Noise(in, Device, Stranger);
            return Datagram_Of(Device, Tftp_Ack(in.ConsumeBool() ? Last_Sent(log, Device, TTftp_Op::DATA) : in.ConsumeIntegral<uint16_t>()));
        });
    }, log);
    const TTransfer_Result r = Send_Blocks({socket, Device}, Params(block_size), image);
    FUZZ_CHECK(Strangers_Only_Told_Off(log, Stranger));
    if (!r.Ok()) return;
    // Each block's first sending, in block order, is the image; the last block's ACK came after it.
    std::map<uint16_t, std::pair<size_t, std::vector<uint8_t>>> first_sent;
    for (size_t i = 0; i < log.size(); ++i) {
        const TFuzz_Event& e = log[i];
        if (!e.Sent || !(e.Datagram.From == Device)) continue;
        std::optional<TTftp_Packet> p = Decoded(e.Datagram);
        FUZZ_CHECK(p && p->Op == TTftp_Op::DATA && p->Data.size() <= block_size);
        first_sent.try_emplace(p->Block, i, p->Data);
    }
    const size_t blocks = image.size() / block_size + 1;
    std::vector<uint8_t> sent;
    for (size_t b = 1; b <= blocks; ++b) {
        FUZZ_CHECK(first_sent.count(static_cast<uint16_t>(b)));
        const std::vector<uint8_t>& data = first_sent[static_cast<uint16_t>(b)].second;
        sent.insert(sent.end(), data.begin(), data.end());
    }
    FUZZ_CHECK(sent == image && r.Bytes == image.size());
    bool acknowledged = false;
    for (size_t i = first_sent[static_cast<uint16_t>(blocks)].first; i < log.size(); ++i) {
        const TFuzz_Event& e = log[i];
        const std::optional<TTftp_Packet> p = Decoded(e.Datagram);
        acknowledged = acknowledged || (!e.Sent && e.Datagram.From == Device && p && p->Op == TTftp_Op::ACK && p->Block == blocks);
    }
    FUZZ_CHECK(acknowledged);
}

void Read_Back(FuzzedDataProvider& in, const std::vector<uint8_t>& image, TTftp_Wish wish)
{
    wish.Size = 0;
    wish.Extra = {{Device_Option::Address, "0x68000"}, {Device_Option::Length, std::to_string(image.size())}};
    const TTftp_Packet rrq = Tftp_Request(TTftp_Op::RRQ, "bank.bin", Request_Options(wish));
    TTftp_Packet first = First_Answer(in, wish);
    if (first.Op == TTftp_Op::DATA) {
        const std::vector<uint8_t> block = True_Block(image, Tftp_Default_Block_Size, 1);
        first = Tftp_Data(1, block.data(), block.size());
    }
    std::optional<TTftp_Agreed> agreed = Agree(wish, first);
    if (!agreed && first.Op != TTftp_Op::DATA) return;
    const size_t block_size = agreed ? agreed->Block_Size : Tftp_Default_Block_Size;
    const size_t blocks = image.size() / block_size + 1;
    TDevice_Play play(in);
    std::vector<TFuzz_Event> log;
    TFuzz_Socket socket([&](int ms) {
        return play(ms, [&]() -> std::optional<TUdp_Datagram> {
            switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: return Noise(in, Device, Stranger);
            case 1: return True_Data(in, Device, image, block_size, in.ConsumeIntegralInRange<size_t>(1, blocks + 2));
            default: return True_Data(in, Device, image, block_size, Last_Sent(log, Device, TTftp_Op::ACK) + 1u);
            }
        });
    }, log);
    const TTransfer_Link link{socket, Device};
    std::optional<TTftp_Packet> first_data;
    TTftp_Packet last_sent = rrq;
    if (agreed) {
        last_sent = Tftp_Ack(0);
        link.Send(last_sent);
    } else {
        first_data = first;
    }
    std::vector<uint8_t> read;
    const TTransfer_Result r = Receive_Blocks(link, Params(block_size), last_sent, first_data, image.size(), read);
    FUZZ_CHECK(Strangers_Only_Told_Off(log, Stranger));
    FUZZ_CHECK(read.size() <= image.size());
    if (r.Ok()) FUZZ_CHECK(read == image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::vector<uint8_t> image = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 3000));
    TTftp_Wish wish;
    // At least the standard's 512, which an OACK that leaves the block size out falls back to.
    wish.Block_Size = in.ConsumeIntegralInRange<size_t>(Tftp_Default_Block_Size, 1468);
    wish.Size = image.size();
    wish.Extra = {{Device_Option::Address, "0x68000"}, {Device_Option::Protection, "0x5A3"}};
    // The write takes the part of the input its length gives, the read-back the rest.
    const std::vector<uint8_t> write_part = in.ConsumeBytes<uint8_t>(in.ConsumeIntegral<uint16_t>());
    FuzzedDataProvider write_in(write_part.data(), write_part.size());
    Write(write_in, image, wish);
    Read_Back(in, image, wish);
    return 0;
}
