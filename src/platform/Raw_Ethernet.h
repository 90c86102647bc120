// Raw Ethernet: the interfaces the user may pick and the ports that send and receive whole frames on them.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

using TMac_Address = std::array<uint8_t, 6>;

// One IPv4 address of an interface and its subnet mask, dotted.
struct TNet_Address {
    std::string Address, Mask;
    bool operator==(const TNet_Address&) const = default;
};

// An Ethernet interface the user may pick: the name it is opened by, its hardware address, its first IPv4
// address (dotted text, empty when it has none), whether it is up, and all its IPv4 addresses.
struct TNet_Interface {
    std::string Name;
    TMac_Address Mac{};
    std::string Address;
    bool Up = true;  // the interface is up and may carry frames
    std::vector<TNet_Address> Addresses{};  // Address first
};

// Whole Ethernet frames of one EtherType on one interface, without the frame check sequence; only frames
// for this interface (its own address, broadcast, a joined group) are received.
class IRaw_Ethernet_Port {
public:
    virtual ~IRaw_Ethernet_Port() = default;
    virtual const TMac_Address& Own_Mac() const = 0;
    // Frames to this group address are received too; false when the interface refuses it.
    virtual bool Join_Multicast(const TMac_Address& group) = 0;
    // On failure the system's reason why the frame could not be handed to the interface.
    virtual TResult<> Send(const std::vector<uint8_t>& frame) = 0;
    // The next frame received, at once; nullopt when none is waiting.
    virtual std::optional<std::vector<uint8_t>> Receive() = 0;
};

// The Ethernet interfaces of this machine that can carry raw frames (loopback left out), in name order.
std::vector<TNet_Interface> List_Net_Interfaces();

// A port on the named interface, or the system's reason why there is none (the right to send raw frames
// missing, no such interface, no raw-frame service on this system).
struct TRaw_Open {
    std::unique_ptr<IRaw_Ethernet_Port> Port;
    std::string Reason;
    bool Right_Missing = false;  // the refusal is this program's missing right or packet driver
};

// How a user gives this program the right to send raw frames on this system.
enum class TRaw_Right_Remedy { Set_Capability, Install_Npcap };
TRaw_Right_Remedy Raw_Right_Remedy();
TRaw_Open Open_Raw_Ethernet(const std::string& interface_name, uint16_t ether_type);

// The two calls above behind an interface, so window logic can be tested with a fake network.
class IRaw_Ethernet {
public:
    virtual ~IRaw_Ethernet() = default;
    virtual std::vector<TNet_Interface> List_Interfaces() = 0;
    virtual TRaw_Open Open(const std::string& interface_name, uint16_t ether_type) = 0;
};
std::unique_ptr<IRaw_Ethernet> Create_Raw_Ethernet();
