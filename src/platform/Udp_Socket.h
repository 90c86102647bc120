// UDP: endpoints, dotted IPv4 addresses, datagrams and the bound socket that sends and receives them.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An IPv4 address (host byte order) and a UDP port.
struct TUdp_Endpoint {
    uint32_t Address = 0;
    uint16_t Port = 0;
    bool operator==(const TUdp_Endpoint&) const = default;
};

// Reads a dotted IPv4 address ("127.0.0.2"); nullopt for any other text.
std::optional<uint32_t> Parse_IPv4_Address(const std::string& text);
std::string IPv4_Text(uint32_t address);

struct TUdp_Datagram {
    TUdp_Endpoint From;
    std::vector<uint8_t> Bytes;
};

// One bound UDP socket. Not shared between threads.
class IUdp_Socket {
public:
    virtual ~IUdp_Socket() = default;
    // False when the system refused the datagram.
    virtual bool Send_To(const TUdp_Endpoint& to, const uint8_t* data, size_t size) = 0;
    // Waits up to timeout_ms (0: only what has arrived) for one datagram.
    virtual std::optional<TUdp_Datagram> Receive(int timeout_ms) = 0;
    // The port the socket is bound to (the one the system chose when bound to port 0).
    virtual uint16_t Local_Port() const = 0;
};

// Binds a socket to local (address 0: every local address; port 0: a free port the system picks).
// nullptr when it cannot be opened or bound; error then holds the system's message.
std::unique_ptr<IUdp_Socket> Open_Udp_Socket(const TUdp_Endpoint& local, std::string& error);
