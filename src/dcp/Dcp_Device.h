// A device as DCP describes it: MAC, name of station, IP parameter, IDs, role and the reading of its blocks.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Station_Name.h"
#include "dcp/Dcp_Frame.h"

using TIPv4 = std::array<uint8_t, 4>;

// The longest name of station DCP allows; an answer with a longer one is malformed.
inline constexpr size_t Dcp_Max_Name_Bytes = Station_Name_Max_Bytes;

namespace Dcp_Ip_Info {
inline constexpr uint16_t Set = 0x0001;
inline constexpr uint16_t By_Dhcp = 0x0002;
inline constexpr uint16_t Conflict = 0x0080;
}  // namespace Dcp_Ip_Info

struct TDcp_Ip_Suite {
    TIPv4 Address{}, Mask{}, Gateway{};
    bool operator==(const TDcp_Ip_Suite&) const = default;
};

// What a device told about itself in an Identify response; the parts it left out stay empty.
struct TDcp_Device {
    TMac_Address Mac{};
    std::string Name_Of_Station;
    std::optional<TDcp_Ip_Suite> Ip;
    uint16_t Ip_Info = 0;  // the IP block's info: Dcp_Ip_Info bits
    std::string Vendor_Text;
    std::optional<uint16_t> Vendor_Id, Device_Id;
    std::optional<uint8_t> Role;  // bit 0: IO device
    bool operator==(const TDcp_Device&) const = default;
};

// "01:0e:cf:00:00:00"; parsing takes either case and ":" or "-" between the six bytes.
std::string Mac_Text(const TMac_Address& mac);
std::optional<TMac_Address> Parse_Mac_Text(const std::string& text);
std::string IPv4_Text(const TIPv4& address);
std::optional<TIPv4> Parse_IPv4(const std::string& text);
// The vendor text with the vendor and device IDs, as the list shows a device: "RA40210 (0x0A8C / 0x4021)".
std::string Device_Text(const TDcp_Device& device);

// Requests, as the search and the flash send them. name_filter: only that station answers.
TDcp_Frame Identify_Request(const TMac_Address& source, uint32_t xid, uint16_t response_delay,
                            const std::optional<std::string>& name_filter);
// Only the devices that match every filter block answer (none: all answer).
TDcp_Frame Identify_Request(const TMac_Address& source, uint32_t xid, uint16_t response_delay, std::vector<TDcp_Block> filters);
TDcp_Block Name_Filter(const std::string& name);
TDcp_Block Ip_Filter(const TDcp_Ip_Suite& ip);
TDcp_Block Device_Id_Filter(uint16_t vendor_id, uint16_t device_id);
// Address, mask and gateway, as the IP parameter block carries them after its info or qualifier.
std::vector<uint8_t> Ip_Suite_Bytes(const TDcp_Ip_Suite& ip);
TDcp_Ip_Suite Ip_Suite_At(const uint8_t* twelve_bytes);
TDcp_Frame Signal_Request(const TMac_Address& source, const TMac_Address& device, uint32_t xid);

// Responses, as a device sends them.
TDcp_Frame Identify_Response(const TDcp_Frame& request, const TDcp_Device& device);
TDcp_Frame Signal_Response(const TDcp_Frame& request, const TMac_Address& device);

// The device an Identify response describes (its address is the frame's source); nullopt when the frame is
// not an Identify response, a known block is too short for its contents or the name is longer than DCP
// allows. Unknown blocks are passed over.
std::optional<TDcp_Device> Decode_Identify_Response(const TDcp_Frame& frame);
std::optional<TDcp_Device> Decode_Identify_Response(const uint8_t* bytes, size_t size);
// True when the frame is a Set response that reports the signal done without error.
bool Is_Signal_Done(const TDcp_Frame& frame);

// Whether a device answers this Identify request: the all selector, or every filter block matching it (an IP
// filter by its address alone).
bool Identify_Matches(const TDcp_Frame& request, const TDcp_Device& device);
