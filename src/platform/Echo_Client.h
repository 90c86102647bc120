// The ICMP echo client, split into sending and polling, and the system's own one.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>
#include <optional>
#include <string>

// ICMP echo, split into sending and polling so the caller can keep the user interface alive meanwhile.
class IEcho_Client {
public:
    virtual ~IEcho_Client() = default;
    // Sends one echo request with the given data and sequence number to host (dotted IPv4 text).
    // False when the host text cannot be used or the request cannot be sent.
    virtual bool Send(const std::string& host, const std::string& data, unsigned sequence) = 0;
    // The number of bytes received when the reply to the last request has arrived, else nullopt.
    virtual std::optional<int> Poll() = 0;
};

// The operating system's echo client: on Windows its ICMP API, elsewhere an unprivileged ICMP datagram
// socket, else a raw socket.
std::unique_ptr<IEcho_Client> Create_Icmp_Echo_Client();
