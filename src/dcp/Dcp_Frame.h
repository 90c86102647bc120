// DCP frames on the wire: frame IDs, services, options and blocks, and their encoding and decoding.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Raw_Ethernet.h"

// The discovery and configuration protocol of PROFINET IO, on the wire: Ethernet header, frame ID, the
// service header and a chain of blocks, each padded to an even length.
inline constexpr uint16_t Dcp_Ether_Type = 0x8892;
inline constexpr TMac_Address Dcp_Identify_Group{0x01, 0x0E, 0xCF, 0x00, 0x00, 0x00};

namespace Dcp_Frame_Id {
inline constexpr uint16_t Get_Set = 0xFEFD;
inline constexpr uint16_t Identify_Request = 0xFEFE;
inline constexpr uint16_t Identify_Response = 0xFEFF;
}  // namespace Dcp_Frame_Id

namespace Dcp_Service {
inline constexpr uint8_t Set = 4;
inline constexpr uint8_t Identify = 5;
inline constexpr uint8_t Request = 0;   // service types
inline constexpr uint8_t Response = 1;  // response, success
}  // namespace Dcp_Service

// Option and suboption of the blocks this program knows.
struct TDcp_Option {
    uint8_t Option, Suboption;
    bool operator==(const TDcp_Option&) const = default;
};
namespace Dcp_Block {
inline constexpr TDcp_Option Ip_Parameter{1, 2};
inline constexpr TDcp_Option Vendor_Text{2, 1};
inline constexpr TDcp_Option Name_Of_Station{2, 2};
inline constexpr TDcp_Option Device_Id{2, 3};
inline constexpr TDcp_Option Device_Role{2, 4};
inline constexpr TDcp_Option Control_Stop{5, 2};
inline constexpr TDcp_Option Control_Signal{5, 3};
inline constexpr TDcp_Option Control_Response{5, 4};
inline constexpr TDcp_Option Reset_To_Factory{5, 6};
inline constexpr TDcp_Option All_Selector{0xFF, 0xFF};
}  // namespace Dcp_Block

// One block: Data is what its length counts (in responses it starts with the block info, in Set requests
// with the block qualifier).
struct TDcp_Block {
    TDcp_Option Kind;
    std::vector<uint8_t> Data;
};

struct TDcp_Frame {
    TMac_Address Destination{}, Source{};
    uint16_t Frame_Id = 0;
    uint8_t Service_Id = 0, Service_Type = 0;
    uint32_t Xid = 0;
    uint16_t Response_Delay = 0;  // Identify requests only; zero elsewhere
    std::vector<TDcp_Block> Blocks;

    const TDcp_Block* Find(TDcp_Option kind) const;
};

// The whole Ethernet frame, padded to the 60 bytes an Ethernet frame holds at least.
std::vector<uint8_t> Encode_Dcp_Frame(const TDcp_Frame& frame);
// A frame of our EtherType (after one VLAN tag, if any) whose lengths agree; nullopt when it is short,
// of another type, or a length points past the end. Bytes after the service data (Ethernet padding) are left.
std::optional<TDcp_Frame> Decode_Dcp_Frame(const uint8_t* bytes, size_t size);
