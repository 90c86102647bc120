// One Identify sent in turn to several ports until the device answers on one of them.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Device_Poll.h"

#include <algorithm>
#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Cancel_Poll_Ms = 100;

bool Stopped(const TPoll_Params& params) { return params.Deadline.Passed() || (params.Cancel && params.Cancel->load()); }

}  // namespace

std::optional<TPoll_Answer> Poll_Identity(IUdp_Socket& socket, uint32_t address, const std::vector<uint16_t>& ports, uint16_t sequence,
                                          const TPoll_Params& params)
{
    if (ports.empty()) return std::nullopt;
    const TDevice_Packet request = Device_Request(TDevice_Op::Identify, sequence);
    const std::vector<uint8_t> bytes = Encode_Device(request);
    for (size_t i = 0; !Stopped(params); ++i) {
        socket.Send_To({address, ports[i % ports.size()]}, bytes.data(), bytes.size());
        const TClock::time_point next = TClock::now() + std::chrono::milliseconds(std::max(params.Interval_Ms, 1));
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - TClock::now()).count();
            if (left <= 0 || Stopped(params)) break;
            std::optional<TUdp_Datagram> d = socket.Receive(params.Deadline.Clamp(static_cast<int>(std::min<int64_t>(left, Cancel_Poll_Ms))));
            if (!d || d->From.Address != address || std::find(ports.begin(), ports.end(), d->From.Port) == ports.end()) continue;
            std::optional<TDevice_Packet> reply = Decode_Device(d->Bytes.data(), d->Bytes.size());
            if (reply && Answers(*reply, request)) return TPoll_Answer{*reply, d->From.Port};
        }
    }
    return std::nullopt;
}
