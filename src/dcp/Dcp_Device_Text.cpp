// A found device as text: one line as the search window lists it, or JSON.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Device_Text.h"

#include <cstdio>

#include "common/UComon_Json.h"
#include "common/UComon_Printable.h"

namespace {

constexpr size_t Escape_Chars = 4;  // "\xNN"

std::string Json_Id(const std::optional<uint16_t>& id)
{
    if (!id) return "null";
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", *id);
    return Json_String(text);
}

// What the IP block's info tells: set by hand or by DHCP, and an address conflict; null without the block.
std::string Json_Ip_State(const TDcp_Device& d)
{
    auto bit = [&](uint16_t b) { return !d.Ip ? "null" : (d.Ip_Info & b) ? "true" : "false"; };
    return std::string(",\"ip_set\":") + bit(Dcp_Ip_Info::Set | Dcp_Ip_Info::By_Dhcp) + ",\"dhcp\":" + bit(Dcp_Ip_Info::By_Dhcp) +
           ",\"address_conflict\":" + bit(Dcp_Ip_Info::Conflict);
}

}  // namespace

std::string Printable_Dcp_Text(std::string_view text) { return Printable_Text(text, Dcp_Max_Name_Bytes * Escape_Chars); }

std::string Device_Line(const TDcp_Device& d)
{
    return Printable_Dcp_Text(d.Name_Of_Station) + "\t" + (d.Ip ? IPv4_Text(d.Ip->Address) : "") + "\t" + Mac_Text(d.Mac) + "\t" +
           Printable_Dcp_Text(Device_Text(d));
}

std::string Device_Json(const TDcp_Device& d)
{
    auto ip = [&](const TIPv4 TDcp_Ip_Suite::* part) { return d.Ip ? Json_String(IPv4_Text(*d.Ip.*part)) : "null"; };
    return "{\"name_of_station\":" + Json_String(d.Name_Of_Station) + ",\"ip\":" + ip(&TDcp_Ip_Suite::Address) +
           ",\"mask\":" + ip(&TDcp_Ip_Suite::Mask) + ",\"gateway\":" + ip(&TDcp_Ip_Suite::Gateway) + Json_Ip_State(d) +
           ",\"mac\":" + Json_String(Mac_Text(d.Mac)) + ",\"vendor\":" + Json_String(d.Vendor_Text) +
           ",\"vendor_id\":" + Json_Id(d.Vendor_Id) + ",\"device_id\":" + Json_Id(d.Device_Id) +
           ",\"role\":" + (d.Role ? std::to_string(*d.Role) : "null") + "}";
}
