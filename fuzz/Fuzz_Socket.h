// The socket of a transfer whose peer a fuzz target plays: what the party sends is kept in order with
// what it received; what arrives the target's script makes up from the fuzz input, one datagram a call.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <functional>

#include "platform/Udp_Socket.h"
#include "protocol/Tftp_Packet.h"

struct TFuzz_Event {
    bool Sent;               // by the party; From is then the address it went to
    TUdp_Datagram Datagram;
};

class TFuzz_Socket final : public IUdp_Socket {
public:
    // What arrives within timeout_ms; nullopt: nothing (the script waits as long, or ends the party's run).
    using TPlay = std::function<std::optional<TUdp_Datagram>(int timeout_ms)>;
    // log outlives the socket (a party may own its socket and close it).
    TFuzz_Socket(TPlay play, std::vector<TFuzz_Event>& log) : play_(std::move(play)), log_(log) {}
    bool Send_To(const TUdp_Endpoint& to, const uint8_t* data, size_t size) override
    {
        log_.push_back({true, {to, std::vector<uint8_t>(data, data + size)}});
        return true;
    }
    std::optional<TUdp_Datagram> Receive(int timeout_ms) override
    {
        std::optional<TUdp_Datagram> d = play_(timeout_ms);
        if (d) log_.push_back({false, *d});
        return d;
    }
    uint16_t Local_Port() const override { return 40000; }

private:
    TPlay play_;
    std::vector<TFuzz_Event>& log_;
};

inline std::optional<TTftp_Packet> Decoded(const TUdp_Datagram& d) { return Decode_Tftp(d.Bytes.data(), d.Bytes.size()); }

inline TUdp_Datagram Datagram_Of(const TUdp_Endpoint& from, const TTftp_Packet& p) { return {from, Encode_Tftp(p)}; }

// Block block (1, 2, ...) of image in blocks of block_size: what an honest peer sends as that block.
inline std::vector<uint8_t> True_Block(const std::vector<uint8_t>& image, size_t block_size, size_t block)
{
    const size_t start = std::min(image.size(), (block - 1) * block_size);
    return std::vector<uint8_t>(image.begin() + static_cast<long>(start),
                                image.begin() + static_cast<long>(std::min(image.size(), start + block_size)));
}

// Any packet a peer may send: an ACK, DATA, an error or an OACK, with made-up fields.
inline TTftp_Packet Any_Packet(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return Tftp_Ack(in.ConsumeIntegral<uint16_t>());
    case 1: {
        const uint16_t block = in.ConsumeIntegral<uint16_t>();
        const std::vector<uint8_t> data = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 1500));
        return Tftp_Data(block, data.data(), data.size());
    }
    case 2: return Tftp_Error_Packet(static_cast<TTftp_Error>(in.ConsumeIntegralInRange(0, 9)), in.ConsumeRandomLengthString(80));
    default: {
        TTftp_Packet p;
        p.Op = TTftp_Op::OACK;
        for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) p.Options.push_back({in.ConsumeRandomLengthString(12), in.ConsumeRandomLengthString(12)});
        return p;
    }
    }
}

// The block of the last packet of kind op that the party sent to peer; 0 before any.
inline uint16_t Last_Sent(const std::vector<TFuzz_Event>& log, const TUdp_Endpoint& peer, TTftp_Op op)
{
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->Sent && it->Datagram.From == peer)
            if (std::optional<TTftp_Packet> p = Decoded(it->Datagram); p && p->Op == op) return p->Block;
    return 0;
}

// Noise that an honest peer's transfer may meet: a stranger's packets of any kind, and the peer's own that
// carry no data (a DATA, or bytes that decode as one, goes out from the stranger instead).
inline TUdp_Datagram Noise(FuzzedDataProvider& in, const TUdp_Endpoint& peer, const TUdp_Endpoint& stranger)
{
    TUdp_Datagram d;
    d.From = in.ConsumeBool() ? peer : stranger;
    d.Bytes = in.ConsumeBool() ? Encode_Tftp(Any_Packet(in)) : in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 40));
    const std::optional<TTftp_Packet> p = Decoded(d);
    if (p && p->Op == TTftp_Op::DATA) d.From = stranger;
    return d;
}

// The peer's true DATA for a block: as it is, or with bytes too many (larger than the block size).
inline TUdp_Datagram True_Data(FuzzedDataProvider& in, const TUdp_Endpoint& peer, const std::vector<uint8_t>& image,
                               size_t block_size, size_t block)
{
    std::vector<uint8_t> data = True_Block(image, block_size, block);
    if (in.ConsumeIntegralInRange(0, 7) == 0) data.resize(block_size + in.ConsumeIntegralInRange<size_t>(1, 16), 0xEE);
    return Datagram_Of(peer, Tftp_Data(static_cast<uint16_t>(block), data.data(), data.size()));
}

// A peer that strangers must not disturb: everything the party sent them is error 5.
inline bool Strangers_Only_Told_Off(const std::vector<TFuzz_Event>& log, const TUdp_Endpoint& stranger)
{
    for (const TFuzz_Event& e : log)
        if (e.Sent && e.Datagram.From == stranger) {
            const std::optional<TTftp_Packet> p = Decoded(e.Datagram);
            if (!p || p->Op != TTftp_Op::ERROR || p->Error_Code != static_cast<uint16_t>(TTftp_Error::Unknown_Transfer_Id)) return false;
        }
    return true;
}
