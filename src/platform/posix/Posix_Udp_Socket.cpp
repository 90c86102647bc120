// The bound UDP socket on POSIX systems, with the receive that waits through poll.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Udp_Receive.h"
#include "platform/Udp_Socket.h"

namespace {

// Big enough for any datagram, so none is cut short.
constexpr size_t Receive_Buffer_Size = 65536;

sockaddr_in To_Sockaddr(const TUdp_Endpoint& e)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(e.Address);
    a.sin_port = htons(e.Port);
    return a;
}

class TPosix_Udp_Socket final : public IUdp_Socket {
public:
    // The buffer is left unfilled: the system writes only what arrives, and a short exchange then touches
    // one page of it rather than all sixteen.
    TPosix_Udp_Socket(int fd, uint16_t port) : fd_(fd), port_(port), buffer_(new uint8_t[Receive_Buffer_Size]) {}
    ~TPosix_Udp_Socket() override { ::close(fd_); }
    TPosix_Udp_Socket(const TPosix_Udp_Socket&) = delete;
    TPosix_Udp_Socket& operator=(const TPosix_Udp_Socket&) = delete;

    bool Send_To(const TUdp_Endpoint& to, const uint8_t* data, size_t size) override
    {
        const sockaddr_in a = To_Sockaddr(to);
        ssize_t n;
        do n = ::sendto(fd_, data, size, 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        while (n < 0 && errno == EINTR);
        return n == static_cast<ssize_t>(size);
    }

    std::optional<TUdp_Datagram> Receive(int timeout_ms) override
    {
        return Receive_Within(timeout_ms, [this] { return Receive_Waiting(); }, [this](int ms) {
            pollfd p{fd_, POLLIN, 0};
            return ::poll(&p, 1, ms) >= 0 || errno == EINTR;
        });
    }

    uint16_t Local_Port() const override { return port_; }

private:
    // A datagram already queued; errors that a peer's ICMP message left on the socket are skipped.
    std::optional<TUdp_Datagram> Receive_Waiting()
    {
        for (;;) {
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buffer_.get(), Receive_Buffer_Size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
            if (n >= 0) {
                TUdp_Datagram d;
                d.From = {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
                d.Bytes.assign(buffer_.get(), buffer_.get() + n);
                return d;
            }
            if (errno == EINTR || errno == ECONNREFUSED) continue;
            return std::nullopt;
        }
    }

    int fd_;
    uint16_t port_;
    std::unique_ptr<uint8_t[]> buffer_;
};

}  // namespace

std::unique_ptr<IUdp_Socket> Open_Udp_Socket(const TUdp_Endpoint& local, std::string& error)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    sockaddr_in a = To_Sockaddr(local);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        error = IPv4_Text(local.Address) + ":" + std::to_string(local.Port) + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TPosix_Udp_Socket>(fd, ntohs(a.sin_port));
}
