// The ICMP echo client on Linux, through a datagram or a raw ICMP socket.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/Big_Endian.h"
#include "platform/Echo_Client.h"
#include "platform/posix/Icmp_Socket.h"

namespace {

constexpr uint8_t Echo_Request_Type = 8;
constexpr uint8_t Echo_Reply_Type = 0;
constexpr size_t Icmp_Header_Size = 8;
constexpr size_t Receive_Size = 65536;  // the largest IP packet

// Closes the socket when it goes out of use.
class TSocket {
public:
    TSocket() = default;
    explicit TSocket(int fd) : fd_(fd) {}
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    TSocket& operator=(TSocket&& other) noexcept
    {
        if (this != &other) {
            Close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    ~TSocket() { Close(); }
    int Fd() const { return fd_; }
    bool Open() const { return fd_ >= 0; }
    void Close()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

TSocket Open_Socket(TIcmp_Socket_Kind kind)
{
    const int type = kind == TIcmp_Socket_Kind::Datagram ? SOCK_DGRAM : SOCK_RAW;
    return TSocket(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
}

uint16_t Internet_Checksum(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum += Get_U16(&bytes[i]);
    if (bytes.size() % 2) sum += static_cast<uint32_t>(bytes.back() << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

std::vector<uint8_t> Echo_Request(uint16_t id, uint16_t sequence, const std::string& data)
{
    std::vector<uint8_t> packet(Icmp_Header_Size, 0);
    packet[0] = Echo_Request_Type;
    Set_U16(&packet[4], id);
    Set_U16(&packet[6], sequence);
    packet.insert(packet.end(), data.begin(), data.end());
    Set_U16(&packet[2], Internet_Checksum(packet));
    return packet;
}

// Raw sockets on one host all see every echo reply, so each request carries its own identifier.
uint16_t Next_Identifier()
{
    static uint16_t next = static_cast<uint16_t>(std::random_device{}());
    return next++;
}

class TIcmp_Echo_Client final : public IEcho_Client {
public:
    explicit TIcmp_Echo_Client(std::vector<TIcmp_Socket_Kind> kinds) : kinds_(std::move(kinds)), buffer_(new uint8_t[Receive_Size]) {}

    bool Send(const std::string& host, const std::string& data, unsigned sequence) override
    {
        // A fresh socket per request drops late replies to an earlier one.
        socket_.Close();
        reply_.reset();
        if (::inet_pton(AF_INET, host.c_str(), &host_) != 1) return false;
        if (!Open_Any()) return false;
        id_ = Next_Identifier();
        sequence_ = static_cast<uint16_t>(sequence);
        data_ = data;
        const std::vector<uint8_t> packet = Echo_Request(id_, sequence_, data);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr = host_;
        const ssize_t sent = ::sendto(socket_.Fd(), packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        if (sent != static_cast<ssize_t>(packet.size())) {
            socket_.Close();
            return false;
        }
        return true;
    }

    std::optional<int> Poll() override
    {
        if (reply_ || !socket_.Open()) return reply_;
        while (!reply_) {
            sockaddr_in from{};
            socklen_t from_len = sizeof from;
            const ssize_t n = ::recvfrom(socket_.Fd(), buffer_.get(), Receive_Size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &from_len);
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (from.sin_addr.s_addr != host_.s_addr) continue;
            reply_ = Matching_Reply_Size(buffer_.get(), static_cast<size_t>(n));
        }
        return reply_;
    }

private:
    bool Open_Any()
    {
        for (TIcmp_Socket_Kind kind : kinds_) {
            socket_ = Open_Socket(kind);
            if (socket_.Open()) {
                kind_ = kind;
                return true;
            }
        }
        return false;
    }

    // The echoed data's byte count when the packet answers the last request.
    std::optional<int> Matching_Reply_Size(const uint8_t* p, size_t n) const
    {
        if (kind_ == TIcmp_Socket_Kind::Raw) {
            // Raw sockets deliver the IP header in front of the ICMP message.
            if (n < 20 || (p[0] >> 4) != 4) return std::nullopt;
            const size_t header = static_cast<size_t>(p[0] & 0x0F) * 4;
            if (n < header) return std::nullopt;
            p += header;
            n -= header;
        }
        if (n < Icmp_Header_Size || p[0] != Echo_Reply_Type || p[1] != 0) return std::nullopt;
        // With datagram sockets the kernel rewrites the identifier and delivers only our replies.
        if (kind_ == TIcmp_Socket_Kind::Raw && Get_U16(p + 4) != id_) return std::nullopt;
        if (Get_U16(p + 6) != sequence_) return std::nullopt;
        const size_t size = n - Icmp_Header_Size;
        if (size != data_.size() || std::memcmp(p + Icmp_Header_Size, data_.data(), size) != 0) return std::nullopt;
        return static_cast<int>(size);
    }

    std::vector<TIcmp_Socket_Kind> kinds_;
    // Taken once and never cleared: the poll runs every 10 ms and reads only the bytes that arrived.
    std::unique_ptr<uint8_t[]> buffer_;
    TSocket socket_;
    TIcmp_Socket_Kind kind_ = TIcmp_Socket_Kind::Datagram;
    in_addr host_{};
    uint16_t id_ = 0;
    uint16_t sequence_ = 0;
    std::string data_;
    std::optional<int> reply_;
};

}  // namespace

bool Icmp_Socket_Permitted(TIcmp_Socket_Kind kind) { return Open_Socket(kind).Open(); }

std::unique_ptr<IEcho_Client> Create_Icmp_Echo_Client(TIcmp_Socket_Kind kind)
{
    return std::make_unique<TIcmp_Echo_Client>(std::vector<TIcmp_Socket_Kind>{kind});
}

std::unique_ptr<IEcho_Client> Create_Icmp_Echo_Client()
{
    return std::make_unique<TIcmp_Echo_Client>(std::vector<TIcmp_Socket_Kind>{TIcmp_Socket_Kind::Datagram, TIcmp_Socket_Kind::Raw});
}
