// Raw Ethernet on Linux: the interfaces and packet sockets that send and receive whole frames.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/Raw_Ethernet.h"

namespace {

constexpr size_t Max_Frame = 1518;

std::string System_Reason(int error) { return std::strerror(error); }

class TPacket_Port final : public IRaw_Ethernet_Port {
public:
    TPacket_Port(int fd, int index, const TMac_Address& mac, uint16_t ether_type)
        : fd_(fd), index_(index), mac_(mac), ether_type_(ether_type)
    {
    }
    ~TPacket_Port() override { ::close(fd_); }
    TPacket_Port(const TPacket_Port&) = delete;
    TPacket_Port& operator=(const TPacket_Port&) = delete;

    const TMac_Address& Own_Mac() const override { return mac_; }

    bool Join_Multicast(const TMac_Address& group) override
    {
        packet_mreq request{};
        request.mr_ifindex = index_;
        request.mr_type = PACKET_MR_MULTICAST;
        request.mr_alen = ETH_ALEN;
        std::memcpy(request.mr_address, group.data(), group.size());
        return ::setsockopt(fd_, SOL_PACKET, PACKET_ADD_MEMBERSHIP, &request, sizeof request) == 0;
    }

    TResult<> Send(const std::vector<uint8_t>& frame) override
    {
        if (frame.size() < ETH_HLEN) return Failure(System_Reason(EINVAL));
        sockaddr_ll to{};
        to.sll_family = AF_PACKET;
        to.sll_ifindex = index_;
        to.sll_protocol = htons(ether_type_);
        to.sll_halen = ETH_ALEN;
        std::memcpy(to.sll_addr, frame.data(), ETH_ALEN);
        const ssize_t sent = ::sendto(fd_, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        if (sent < 0) return Failure(System_Reason(errno));
        if (sent != static_cast<ssize_t>(frame.size())) return Failure(System_Reason(EMSGSIZE));
        return {};
    }

    std::optional<std::vector<uint8_t>> Receive() override
    {
        std::vector<uint8_t> frame(Max_Frame);
        for (;;) {
            sockaddr_ll from{};
            socklen_t from_len = sizeof from;
            const ssize_t n = ::recvfrom(fd_, frame.data(), frame.size(), MSG_DONTWAIT | MSG_TRUNC,
                                         reinterpret_cast<sockaddr*>(&from), &from_len);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            // A packet socket also sees our own frames and those for other stations.
            if (from.sll_pkttype == PACKET_OUTGOING || from.sll_pkttype == PACKET_OTHERHOST) continue;
            frame.resize(std::min(static_cast<size_t>(n), frame.size()));
            return frame;
        }
    }

private:
    int fd_;
    int index_;
    TMac_Address mac_;
    uint16_t ether_type_;
};

std::optional<TMac_Address> Hardware_Address(int fd, const std::string& name)
{
    ifreq request{};
    if (name.size() >= sizeof request.ifr_name) return std::nullopt;
    std::memcpy(request.ifr_name, name.c_str(), name.size());
    if (::ioctl(fd, SIOCGIFHWADDR, &request) != 0 || request.ifr_hwaddr.sa_family != ARPHRD_ETHER) return std::nullopt;
    TMac_Address mac;
    std::memcpy(mac.data(), request.ifr_hwaddr.sa_data, mac.size());
    return mac;
}

}  // namespace

std::vector<TNet_Interface> List_Net_Interfaces()
{
    std::map<std::string, TNet_Interface> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        TNet_Interface& entry = found[a->ifa_name];
        entry.Name = a->ifa_name;
        entry.Up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        if (a->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            if (link->sll_halen == ETH_ALEN) std::memcpy(entry.Mac.data(), link->sll_addr, ETH_ALEN);
        } else if (a->ifa_addr->sa_family == AF_INET) {
            char text[INET_ADDRSTRLEN] = {}, mask[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
            if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
            if (a->ifa_netmask && a->ifa_netmask->sa_family == AF_INET)
                ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr, mask, sizeof mask);
            if (entry.Address.empty()) entry.Address = text;
            entry.Addresses.push_back({text, mask});
        }
    }
    ::freeifaddrs(list);
    std::vector<TNet_Interface> interfaces;
    for (auto& [name, entry] : found)
        if (entry.Mac != TMac_Address{}) interfaces.push_back(entry);
    return interfaces;
}

TRaw_Right_Remedy Raw_Right_Remedy() { return TRaw_Right_Remedy::Set_Capability; }

TRaw_Open Open_Raw_Ethernet(const std::string& interface_name, uint16_t ether_type)
{
    const int fd = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(ether_type));
    if (fd < 0) {
        const int error = errno;
        return {nullptr, System_Reason(error), error == EPERM || error == EACCES};
    }
    const unsigned index = ::if_nametoindex(interface_name.c_str());
    const std::optional<TMac_Address> mac = index ? Hardware_Address(fd, interface_name) : std::nullopt;
    if (!mac) {
        const int error = index ? EINVAL : errno;
        ::close(fd);
        return {nullptr, interface_name + ": " + System_Reason(error)};
    }
    sockaddr_ll at{};
    at.sll_family = AF_PACKET;
    at.sll_protocol = htons(ether_type);
    at.sll_ifindex = static_cast<int>(index);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        const int error = errno;
        ::close(fd);
        return {nullptr, interface_name + ": " + System_Reason(error)};
    }
    return {std::make_unique<TPacket_Port>(fd, static_cast<int>(index), *mac, ether_type), ""};
}
