// The wait of a UDP receive on every system: take what has arrived, else wait until readable or time is up.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <chrono>
#include <optional>

#include "platform/Udp_Socket.h"

// The wait of IUdp_Socket::Receive on every system: take what has arrived, else wait until the socket can
// be read or the time is up, and take again. wait_readable(ms) is false when the wait itself failed.
template <class TTake, class TWait>
std::optional<TUdp_Datagram> Receive_Within(int timeout_ms, TTake take_waiting, TWait wait_readable)
{
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (std::optional<TUdp_Datagram> d = take_waiting()) return d;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()).count();
        if (left <= 0 || !wait_readable(static_cast<int>(left))) return std::nullopt;
    }
}
