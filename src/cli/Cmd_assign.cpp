// The assign command: gives a device on the network its address, mask, gateway or station name.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Dcp.h"
#include "common/UComon_Case.h"
#include "dcp/Dcp_Assign.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"

namespace {

const TCli_Dcp_Grammar Assign_Grammar{{"--ip", "--mask", "--gateway", "--name"}, {"--temporary", "--force"}};

// The address, mask and gateway given (the gateway 0.0.0.0 when left out); a usage error's exit code otherwise.
std::optional<int> Read_Ip(const TCli_Dcp_Args& args, std::optional<TDcp_Ip_Suite>& ip)
{
    const auto& v = args.Values;
    if (!v.count("--ip")) return v.count("--mask") || v.count("--gateway") ? Cli_Usage_Error("assign: --mask and --gateway go with --ip") : std::optional<int>{};
    if (!v.count("--mask")) return Cli_Usage_Error("assign: --ip needs --mask");
    TDcp_Ip_Suite suite;
    const std::pair<const char*, TIPv4 TDcp_Ip_Suite::*> parts[] = {
        {"--ip", &TDcp_Ip_Suite::Address}, {"--mask", &TDcp_Ip_Suite::Mask}, {"--gateway", &TDcp_Ip_Suite::Gateway}};
    for (const auto& [option, part] : parts) {
        if (!v.count(option)) continue;
        const std::optional<TIPv4> a = Parse_IPv4(v.at(option));
        if (!a) return Cli_Usage_Error("assign: " + std::string(option) + " '" + v.at(option) + "' is not an IPv4 address");
        suite.*part = *a;
    }
    ip = suite;
    return std::nullopt;
}

// A value no device may take is refused before anything is sent, by the rules the converter applies.
std::optional<int> Refusal(const TLang_Strings& Lang_Strings, const TDcp_Assignment& a)
{
    const std::string ip_fault = a.Ip ? Ip_Suite_Message(Lang_Strings, *a.Ip) : "";
    if (!ip_fault.empty()) return Cli_Usage_Error(ip_fault);
    const std::string name_fault = a.Name_Of_Station ? Station_Name_Message(Lang_Strings, *a.Name_Of_Station) : "";
    if (!name_fault.empty()) return Cli_Usage_Error(name_fault);
    return std::nullopt;
}

// Gives the converter with that MAC address its address and/or name; exit 0 once it confirmed.
int Run_Assign(TCli_Context& context)
{
    TCli_Dcp_Args args;
    if (std::optional<int> usage = Cli_Read_Dcp_Args("assign", context.Args, Assign_Grammar, args)) return *usage;
    TMac_Address mac;
    if (std::optional<int> usage = Cli_Read_Device_Mac("assign", args, mac)) return *usage;
    TDcp_Assignment assignment;
    assignment.Permanent = !args.Has("--temporary");
    if (std::optional<int> usage = Read_Ip(args, assignment.Ip)) return *usage;
    if (args.Name) assignment.Name_Of_Station = Lower_Text(*args.Name);  // as the settings window lowers what is typed
    if (!assignment.Ip && !assignment.Name_Of_Station) return Cli_Usage_Error("assign: give --ip with --mask, --name, or both");
    if (std::optional<int> refused = Refusal(context.Lang_Strings, assignment)) return *refused;
    std::unique_ptr<IRaw_Ethernet_Port> port = Cli_Open_Dcp_Port(context, args.Interface);
    if (!port) return Exit_Failure;
    TSystem_Clock clock;
    TSleep_Event_Pump pump;
    const bool force = args.Has("--force");
    const TDcp_Assign_Result result = Dcp_Assign({*port, clock, pump}, mac, assignment, [force](const TDcp_Device&) { return force; });
    if (result.Declined) return Cli_Failure(Address_Conflict_Text(context.Lang_Strings, assignment.Ip->Address, *result.Holder));
    const std::string message = Dcp_Set_Message(context.Lang_Strings, result.Set);
    return message.empty() ? Exit_Ok : Cli_Failure(message);
}

const TCli_Registrar Register_Assign({
    "assign",
    "--interface IF MAC [--ip A --mask M [--gateway G]] [--name NAME] [--temporary] [--force]",
    "give the converter with that MAC address its IP address and/or name of station (PROFINET DCP Set), kept "
    "after a restart unless --temporary; refused when another device answers with the address, unless --force; "
    "exit 1 on a refusal or no answer, 2 on an address, mask, gateway or name no device may take",
    Run_Assign,
    false,
});

}  // namespace
