#include <cstdio>
#include <iostream>

#include "cli/Cli_Dcp.h"
#include "dcp/Dcp_Search.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"

namespace {

std::string Json_String(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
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

// What the IP block's info tells: set by hand or by DHCP, and an address conflict; null without the block.
std::string Json_Ip_State(const TDcp_Device& d)
{
    auto bit = [&](uint16_t b) { return !d.Ip ? "null" : (d.Ip_Info & b) ? "true" : "false"; };
    return std::string(",\"ip_set\":") + bit(Dcp_Ip_Info::Set | Dcp_Ip_Info::By_Dhcp) + ",\"dhcp\":" + bit(Dcp_Ip_Info::By_Dhcp) +
           ",\"address_conflict\":" + bit(Dcp_Ip_Info::Conflict);
}

std::string Json_Device(const TDcp_Device& d)
{
    auto ip = [&](const TIPv4 TDcp_Ip_Suite::* part) { return d.Ip ? Json_String(IPv4_Text(*d.Ip.*part)) : "null"; };
    return "{\"name_of_station\":" + Json_String(d.Name_Of_Station) + ",\"ip\":" + ip(&TDcp_Ip_Suite::Address) +
           ",\"mask\":" + ip(&TDcp_Ip_Suite::Mask) + ",\"gateway\":" + ip(&TDcp_Ip_Suite::Gateway) + Json_Ip_State(d) +
           ",\"mac\":" + Json_String(Mac_Text(d.Mac)) + ",\"vendor\":" + Json_String(d.Vendor_Text) +
           ",\"vendor_id\":" + Json_Id(d.Vendor_Id) + ",\"device_id\":" + Json_Id(d.Device_Id) +
           ",\"role\":" + (d.Role ? std::to_string(*d.Role) : "null") + "}";
}

// The converters that answer an Identify on the interface, one a line as the search window lists them.
int Run_Discover(TCli_Context& context)
{
    TCli_Dcp_Args args;
    if (std::optional<int> usage = Cli_Read_Dcp_Args("discover", context.Args, true, args)) return *usage;
    if (!args.Rest.empty()) return Cli_Usage_Error("discover: unexpected argument '" + args.Rest[0] + "'");
    std::unique_ptr<IRaw_Ethernet_Port> port = Cli_Open_Dcp_Port(context, args.Interface);
    if (!port) return Exit_Failure;
    TSystem_Clock clock;
    TSleep_Event_Pump pump;
    const TDcp_Identify_Result result = Dcp_Identify({*port, clock, pump}, args.Name);
    if (result.Send_Error) return Cli_Failure(context.Lang_Strings[851] + *result.Send_Error);
    const std::vector<TDcp_Device>& found = result.Devices;
    if (args.Json) {
        std::cout << "[";
        for (size_t i = 0; i < found.size(); ++i) std::cout << (i ? ",\n " : "") << Json_Device(found[i]);
        std::cout << "]\n";
    } else {
        for (const TDcp_Device& d : found)
            std::cout << d.Name_Of_Station << "\t" << (d.Ip ? IPv4_Text(d.Ip->Address) : "") << "\t" << Mac_Text(d.Mac)
                      << "\t" << Device_Text(d) << "\n";
    }
    if (found.empty()) return Cli_Failure(context.Lang_Strings[849]);
    return Cli_Printed("discover");
}

const TCli_Registrar Register_Discover({
    "discover",
    "--interface IF [--json] [--name NAME_OF_STATION]",
    "search the Ethernet interface IF for converters (PROFINET DCP Identify, to all or to the one station named) and "
    "list name of station, IP address, MAC address and device; exit 1 when none answered",
    Run_Discover,
    false,
});

}  // namespace
