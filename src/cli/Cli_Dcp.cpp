// Reading of the search commands' arguments: --interface, --json, --name, --all and their own options.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Dcp.h"

#include <algorithm>
#include <iostream>

#include "dcp/Dcp_Device.h"

bool TCli_Dcp_Args::Has(const std::string& flag) const { return std::find(Flags.begin(), Flags.end(), flag) != Flags.end(); }

std::optional<int> Cli_Read_Dcp_Args(const std::string& command, const std::vector<std::string>& args, bool search,
                                     TCli_Dcp_Args& out)
{
    return Cli_Read_Dcp_Args(command, args, search ? TCli_Dcp_Grammar{{"--name"}, {"--json", "--all"}} : TCli_Dcp_Grammar{}, out);
}

std::optional<int> Cli_Read_Dcp_Args(const std::string& command, const std::vector<std::string>& args,
                                     const TCli_Dcp_Grammar& grammar, TCli_Dcp_Args& out)
{
    auto listed = [](const std::vector<std::string>& names, const std::string& a) { return std::find(names.begin(), names.end(), a) != names.end(); };
    for (size_t i = 0; i < args.size(); ++i) {
        const bool valued = args[i] == "--interface" || listed(grammar.Valued, args[i]);
        if (valued && i + 1 >= args.size()) return Cli_Usage_Error(command + ": " + args[i] + " needs a value");
        if (args[i] == "--interface") {
            out.Interface = args[++i];
        } else if (args[i] == "--name" && valued) {
            out.Name = args[++i];
        } else if (valued) {
            out.Values[args[i]] = args[i + 1];
            ++i;
        } else if (listed(grammar.Flags, args[i])) {
            out.Flags.push_back(args[i]);
        } else if (args[i].rfind("--", 0) == 0) {
            return Cli_Usage_Error(command + ": unknown option '" + args[i] + "'");
        } else {
            out.Rest.push_back(args[i]);
        }
    }
    if (out.Interface.empty()) return Cli_Usage_Error(command + ": --interface IF is required (there is no default interface)");
    return std::nullopt;
}

std::optional<int> Cli_Read_Device_Mac(const std::string& command, const TCli_Dcp_Args& args, TMac_Address& mac)
{
    if (args.Rest.size() != 1) return Cli_Usage_Error(command + ": one MAC address expected");
    const std::optional<TMac_Address> parsed = Parse_Mac_Text(args.Rest[0]);
    if (!parsed) return Cli_Usage_Error(command + ": '" + args.Rest[0] + "' is not a MAC address (six hex bytes joined by ':')");
    // The group bit: broadcast and multicast addresses reach more than one device.
    if ((*parsed)[0] & 0x01) return Cli_Usage_Error(command + ": '" + args.Rest[0] + "' is a group address; name one device's MAC address");
    mac = *parsed;
    return std::nullopt;
}

std::unique_ptr<IRaw_Ethernet_Port> Cli_Open_Dcp_Port(const TCli_Context& context, const std::string& interface_name)
{
    TRaw_Open opened = Open_Raw_Ethernet(interface_name, Dcp_Ether_Type);
    if (!opened.Port) std::cerr << context.Lang_Strings[851] << opened.Reason << "\n";
    return std::move(opened.Port);
}
