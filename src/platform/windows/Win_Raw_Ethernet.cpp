// Raw Ethernet on Windows through Npcap, loaded at run time so the program starts without it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Big_Endian.h"
#include "platform/Raw_Ethernet.h"
#include "platform/windows/Win_Text.h"

namespace {

// The few parts of libpcap's interface used here, declared as the library defines them.
struct pcap_t;
struct pcap_addr_t {
    pcap_addr_t* next;
    sockaddr* addr;
    sockaddr* netmask;
    sockaddr* broadaddr;
    sockaddr* dstaddr;
};
struct pcap_if_t {
    pcap_if_t* next;
    char* name;
    char* description;
    pcap_addr_t* addresses;
    unsigned flags;
};
struct pcap_pkthdr {
    long tv_sec, tv_usec;
    unsigned caplen, len;
};
struct bpf_program {
    unsigned bf_len;
    void* bf_insns;
};
constexpr int Errbuf_Size = 256;
constexpr unsigned Netmask_Unknown = 0xffffffff;
constexpr unsigned If_Loopback = 0x1;

struct TNpcap {
    HMODULE Module = nullptr;
    int (*findalldevs)(pcap_if_t**, char*) = nullptr;
    void (*freealldevs)(pcap_if_t*) = nullptr;
    pcap_t* (*open_live)(const char*, int, int, int, char*) = nullptr;
    int (*setnonblock)(pcap_t*, int, char*) = nullptr;
    int (*compile)(pcap_t*, bpf_program*, const char*, int, unsigned) = nullptr;
    int (*setfilter)(pcap_t*, bpf_program*) = nullptr;
    void (*freecode)(bpf_program*) = nullptr;
    int (*sendpacket)(pcap_t*, const unsigned char*, int) = nullptr;
    int (*next_ex)(pcap_t*, pcap_pkthdr**, const unsigned char**) = nullptr;
    void (*close)(pcap_t*) = nullptr;
    char* (*geterr)(pcap_t*) = nullptr;
    std::string Reason;  // why it could not be loaded

    template <class F>
    bool Get(F& f, const char* name)
    {
        f = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(Module, name)));
        return f != nullptr;
    }
};

// Npcap installs its library in its own folder under System32.
TNpcap& Npcap()
{
    static TNpcap npcap = [] {
        TNpcap n;
        wchar_t system_dir[MAX_PATH] = {};
        const UINT len = ::GetSystemDirectoryW(system_dir, MAX_PATH);
        const std::wstring folder = std::wstring(system_dir, len) + L"\\Npcap";
        n.Module = ::LoadLibraryExW((folder + L"\\wpcap.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!n.Module) {
            n.Reason = "Npcap (wpcap.dll) is not installed: " + System_Message(::GetLastError());
            return n;
        }
        const bool all = n.Get(n.findalldevs, "pcap_findalldevs") && n.Get(n.freealldevs, "pcap_freealldevs") &&
                         n.Get(n.open_live, "pcap_open_live") && n.Get(n.setnonblock, "pcap_setnonblock") &&
                         n.Get(n.compile, "pcap_compile") && n.Get(n.setfilter, "pcap_setfilter") &&
                         n.Get(n.freecode, "pcap_freecode") &&
                         n.Get(n.sendpacket, "pcap_sendpacket") && n.Get(n.next_ex, "pcap_next_ex") &&
                         n.Get(n.close, "pcap_close") && n.Get(n.geterr, "pcap_geterr");
        if (!all) {
            n.Reason = "wpcap.dll lacks a function this program needs";
            ::FreeLibrary(n.Module);
            n.Module = nullptr;
        }
        return n;
    }();
    return npcap;
}

// Adapter names as the system shows them ("Ethernet 2"), with the hardware address, by the GUID that
// Npcap's device names end with.
struct TAdapter {
    std::string Guid, Friendly;
    TMac_Address Mac{};
    bool Up = false;
};
std::vector<TAdapter> Adapters()
{
    ULONG size = 16384;
    std::vector<unsigned char> buffer(size);
    ULONG rc = ::GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    if (rc == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        rc = ::GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<TAdapter> adapters;
    if (rc != NO_ERROR) return adapters;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        if (a->PhysicalAddressLength != 6) continue;
        TAdapter entry;
        entry.Guid = a->AdapterName;
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, a->FriendlyName, -1, nullptr, 0, nullptr, nullptr);
        if (n > 1) {
            entry.Friendly.resize(static_cast<size_t>(n));
            ::WideCharToMultiByte(CP_UTF8, 0, a->FriendlyName, -1, entry.Friendly.data(), n, nullptr, nullptr);
            entry.Friendly.resize(static_cast<size_t>(n - 1));
        }
        std::memcpy(entry.Mac.data(), a->PhysicalAddress, 6);
        entry.Up = a->OperStatus == IfOperStatusUp;
        adapters.push_back(entry);
    }
    return adapters;
}

const TAdapter* Adapter_Of_Device(const std::vector<TAdapter>& adapters, const std::string& device)
{
    for (const TAdapter& a : adapters)
        if (device.size() >= a.Guid.size() && device.compare(device.size() - a.Guid.size(), a.Guid.size(), a.Guid) == 0) return &a;
    return nullptr;
}

std::vector<TNet_Address> IPv4_Addresses(const pcap_addr_t* a)
{
    std::vector<TNet_Address> addresses;
    for (; a; a = a->next) {
        if (!a->addr || a->addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {}, mask[INET_ADDRSTRLEN] = {};
        if (!::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->addr)->sin_addr, text, sizeof text)) continue;
        if (a->netmask && a->netmask->sa_family == AF_INET)
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->netmask)->sin_addr, mask, sizeof mask);
        addresses.push_back({text, mask});
    }
    return addresses;
}

// Every Npcap device with its adapter; the device name is what pcap opens.
struct TDevice {
    std::string Device;
    TNet_Interface Interface;
};
std::vector<TDevice> Devices()
{
    TNpcap& npcap = Npcap();
    std::vector<TDevice> devices;
    pcap_if_t* list = nullptr;
    char error[Errbuf_Size] = {};
    if (!npcap.Module || npcap.findalldevs(&list, error) != 0) return devices;
    const std::vector<TAdapter> adapters = Adapters();
    for (pcap_if_t* d = list; d; d = d->next) {
        const TAdapter* adapter = Adapter_Of_Device(adapters, d->name);
        if ((d->flags & If_Loopback) || !adapter) continue;
        std::vector<TNet_Address> addresses = IPv4_Addresses(d->addresses);
        const std::string first = addresses.empty() ? "" : addresses.front().Address;
        devices.push_back({d->name, {adapter->Friendly, adapter->Mac, first, adapter->Up, std::move(addresses)}});
    }
    npcap.freealldevs(list);
    return devices;
}

class TNpcap_Port final : public IRaw_Ethernet_Port {
public:
    TNpcap_Port(pcap_t* handle, const TMac_Address& mac, uint16_t ether_type) : handle_(handle), mac_(mac), ether_type_(ether_type) {}
    ~TNpcap_Port() override { Npcap().close(handle_); }
    TNpcap_Port(const TNpcap_Port&) = delete;
    TNpcap_Port& operator=(const TNpcap_Port&) = delete;

    const TMac_Address& Own_Mac() const override { return mac_; }
    // The adapter is opened promiscuous, so group frames arrive without joining.
    bool Join_Multicast(const TMac_Address&) override { return true; }
    TResult<> Send(const std::vector<uint8_t>& frame) override
    {
        if (Npcap().sendpacket(handle_, frame.data(), static_cast<int>(frame.size())) == 0) return {};
        return Failure(Npcap().geterr(handle_));
    }
    std::optional<std::vector<uint8_t>> Receive() override
    {
        for (;;) {
            pcap_pkthdr* header = nullptr;
            const unsigned char* data = nullptr;
            if (Npcap().next_ex(handle_, &header, &data) != 1) return std::nullopt;
            std::vector<uint8_t> frame(data, data + header->caplen);
            if (Wanted(frame)) return frame;
        }
    }

private:
    // Promiscuous capture sees everything: keep our EtherType, addressed to us or to a group, not from us.
    bool Wanted(const std::vector<uint8_t>& frame) const
    {
        if (frame.size() < 14) return false;
        const bool to_us = std::memcmp(frame.data(), mac_.data(), 6) == 0 || (frame[0] & 1);
        const bool from_us = std::memcmp(frame.data() + 6, mac_.data(), 6) == 0;
        size_t at = 12;
        if (frame[at] == 0x81 && frame[at + 1] == 0x00 && frame.size() >= 18) at += 4;  // VLAN tag
        const uint16_t type = Get_U16(&frame[at]);
        return to_us && !from_us && type == ether_type_;
    }

    pcap_t* handle_;
    TMac_Address mac_;
    uint16_t ether_type_;
};

// Only frames of our EtherType (also VLAN-tagged ones) are copied up from the driver, not every frame on the
// network.
std::optional<std::string> Set_Capture_Filter(pcap_t* handle, uint16_t ether_type)
{
    TNpcap& npcap = Npcap();
    char type[8] = {};
    std::snprintf(type, sizeof type, "0x%04x", ether_type);
    const std::string filter = std::string("ether proto ") + type + " or (vlan and ether proto " + type + ")";
    bpf_program program{};
    if (npcap.compile(handle, &program, filter.c_str(), 1, Netmask_Unknown) != 0) return std::string(npcap.geterr(handle));
    const bool set = npcap.setfilter(handle, &program) == 0;
    npcap.freecode(&program);
    if (!set) return std::string(npcap.geterr(handle));
    return std::nullopt;
}

}  // namespace

std::vector<TNet_Interface> List_Net_Interfaces()
{
    std::vector<TNet_Interface> interfaces;
    for (const TDevice& d : Devices()) interfaces.push_back(d.Interface);
    return interfaces;
}

TRaw_Right_Remedy Raw_Right_Remedy() { return TRaw_Right_Remedy::Install_Npcap; }

TRaw_Open Open_Raw_Ethernet(const std::string& interface_name, uint16_t ether_type)
{
    TNpcap& npcap = Npcap();
    if (!npcap.Module) return {nullptr, npcap.Reason, true};
    for (const TDevice& d : Devices()) {
        if (d.Interface.Name != interface_name) continue;
        char error[Errbuf_Size] = {};
        pcap_t* handle = npcap.open_live(d.Device.c_str(), 1518, 1, 1, error);
        if (!handle) return {nullptr, interface_name + ": " + error};
        if (npcap.setnonblock(handle, 1, error) != 0) {
            npcap.close(handle);
            return {nullptr, interface_name + ": " + error};
        }
        if (const auto failed = Set_Capture_Filter(handle, ether_type)) {
            npcap.close(handle);
            return {nullptr, interface_name + ": " + *failed};
        }
        return {std::make_unique<TNpcap_Port>(handle, d.Interface.Mac, ether_type), ""};
    }
    return {nullptr, interface_name + ": " + System_Message(ERROR_NOT_FOUND)};
}
