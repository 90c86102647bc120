#include "dcp/Dcp_Device_Text.h"

#include <cstdio>

#include "common/UComon_Encoding.h"
#include "common/UComon_Printable.h"

namespace {

constexpr size_t Escape_Chars = 4;  // "\xNN"

std::string Json_String(const std::string& text)
{
    std::string out = "\"";
    for (const char c : Sanitize_Utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Json_Id(const std::optional<uint16_t>& id)
{
    if (!id) return "null";
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", *id);
    return Json_String(text);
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
           ",\"mask\":" + ip(&TDcp_Ip_Suite::Mask) + ",\"gateway\":" + ip(&TDcp_Ip_Suite::Gateway) +
           ",\"mac\":" + Json_String(Mac_Text(d.Mac)) + ",\"vendor\":" + Json_String(d.Vendor_Text) +
           ",\"vendor_id\":" + Json_Id(d.Vendor_Id) + ",\"device_id\":" + Json_Id(d.Device_Id) +
           ",\"role\":" + (d.Role ? std::to_string(*d.Role) : "null") + "}";
}
