// clang-format off
// SPDX-License-Identifier: LicenseRef-RO40210
#include <winsock2.h>
#include <ws2tcpip.h>
// clang-format on

#include "platform/Udp_Receive.h"
#include "platform/Udp_Socket.h"
#include "platform/windows/Win_Text.h"

namespace {

// Big enough for any datagram, so none is cut short.
constexpr size_t Receive_Buffer_Size = 65536;

// Winsock is started once for the process, at the first socket, and left to the system at its end.
bool Winsock_Started()
{
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

sockaddr_in To_Sockaddr(const TUdp_Endpoint& e)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = ::htonl(e.Address);
    a.sin_port = ::htons(e.Port);
    return a;
}

class TWin_Udp_Socket final : public IUdp_Socket {
public:
    TWin_Udp_Socket(SOCKET s, uint16_t port) : s_(s), port_(port), buffer_(Receive_Buffer_Size) {}
    ~TWin_Udp_Socket() override { ::closesocket(s_); }
    TWin_Udp_Socket(const TWin_Udp_Socket&) = delete;
    TWin_Udp_Socket& operator=(const TWin_Udp_Socket&) = delete;

    bool Send_To(const TUdp_Endpoint& to, const uint8_t* data, size_t size) override
    {
        const sockaddr_in a = To_Sockaddr(to);
        const int n = ::sendto(s_, reinterpret_cast<const char*>(data), static_cast<int>(size), 0, reinterpret_cast<const sockaddr*>(&a),
                               sizeof a);
        return n == static_cast<int>(size);
    }

    std::optional<TUdp_Datagram> Receive(int timeout_ms) override
    {
        return Receive_Within(timeout_ms, [this] { return Receive_Waiting(); }, [this](int ms) {
            WSAPOLLFD p{s_, POLLRDNORM, 0};
            return ::WSAPoll(&p, 1, ms) != SOCKET_ERROR;
        });
    }

    uint16_t Local_Port() const override { return port_; }

private:
    // A datagram already queued (the socket does not block); the reset that a peer's ICMP "port
    // unreachable" leaves on a Windows UDP socket is skipped.
    std::optional<TUdp_Datagram> Receive_Waiting()
    {
        for (;;) {
            sockaddr_in from{};
            int len = sizeof from;
            const int n = ::recvfrom(s_, reinterpret_cast<char*>(buffer_.data()), static_cast<int>(buffer_.size()), 0,
                                     reinterpret_cast<sockaddr*>(&from), &len);
            if (n >= 0) {
                TUdp_Datagram d;
                d.From = {::ntohl(from.sin_addr.s_addr), ::ntohs(from.sin_port)};
                d.Bytes.assign(buffer_.begin(), buffer_.begin() + n);
                return d;
            }
            if (::WSAGetLastError() == WSAECONNRESET) continue;
            return std::nullopt;
        }
    }

    SOCKET s_;
    uint16_t port_;
    std::vector<uint8_t> buffer_;
};

}  // namespace

std::unique_ptr<IUdp_Socket> Open_Udp_Socket(const TUdp_Endpoint& local, std::string& error)
{
    if (!Winsock_Started()) {
        error = "Winsock cannot be started";
        return nullptr;
    }
    // Not inherited by programs the process starts, as POSIX's close-on-exec.
    const SOCKET s = ::WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        error = System_Message(static_cast<DWORD>(::WSAGetLastError()));
        return nullptr;
    }
    sockaddr_in a = To_Sockaddr(local);
    int len = sizeof a;
    u_long non_blocking = 1;
    if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0 ||
        ::ioctlsocket(s, FIONBIO, &non_blocking) != 0) {
        error = IPv4_Text(local.Address) + ":" + std::to_string(local.Port) + ": " + System_Message(static_cast<DWORD>(::WSAGetLastError()));
        ::closesocket(s);
        return nullptr;
    }
    return std::make_unique<TWin_Udp_Socket>(s, ::ntohs(a.sin_port));
}
