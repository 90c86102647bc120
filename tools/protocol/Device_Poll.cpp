// Requests of the device's own sent in turn to several ports until one of them is answered.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Device_Poll.h"

#include <algorithm>
#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Cancel_Poll_Ms = 100;

bool Stopped(const TPoll_Params& params) { return params.Deadline.Passed() || (params.Cancel && params.Cancel->load()); }

}  // namespace

std::optional<TPoll_Answer> Poll_Device(IUdp_Socket& socket, uint32_t address, const std::vector<TPoll_Request>& requests, uint16_t first_sequence,
                                        const TPoll_Params& params)
{
    if (requests.empty()) return std::nullopt;
    std::vector<TDevice_Packet> packets;
    for (const TPoll_Request& r : requests) packets.push_back(Device_Request(r.Op, static_cast<uint16_t>(first_sequence + packets.size())));
    const auto answered = [&](const TUdp_Datagram& d) -> std::optional<TPoll_Answer> {
        if (d.From.Address != address) return std::nullopt;
        std::optional<TDevice_Packet> reply = Decode_Device(d.Bytes.data(), d.Bytes.size());
        for (size_t i = 0; reply && i < requests.size(); ++i)
            if (requests[i].Port == d.From.Port && Answers(*reply, packets[i])) return TPoll_Answer{*reply, d.From.Port};
        return std::nullopt;
    };
    for (size_t i = 0; !Stopped(params); ++i) {
        const std::vector<uint8_t> bytes = Encode_Device(packets[i % packets.size()]);
        socket.Send_To({address, requests[i % requests.size()].Port}, bytes.data(), bytes.size());
        const TClock::time_point next = TClock::now() + std::chrono::milliseconds(std::max(params.Interval_Ms, 1));
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - TClock::now()).count();
            if (left <= 0 || Stopped(params)) break;
            if (std::optional<TUdp_Datagram> d = socket.Receive(params.Deadline.Clamp(static_cast<int>(std::min<int64_t>(left, Cancel_Poll_Ms)))))
                if (std::optional<TPoll_Answer> a = answered(*d)) return a;
        }
    }
    return std::nullopt;
}
