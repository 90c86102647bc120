// The arguments of the ro40210 commands that search the network: the interface and the options left.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Cli_Command.h"
#include "platform/Raw_Ethernet.h"

// The interface a search command names with --interface (there is no default) and the arguments left.
struct TCli_Dcp_Args {
    std::string Interface;
    std::optional<std::string> Name;  // --name: only the station of that name is asked (or, for assign, given)
    std::map<std::string, std::string> Values;  // the command's other options with a value
    std::vector<std::string> Flags;             // and those without (--json, --all, ...)
    std::vector<std::string> Rest;

    bool Has(const std::string& flag) const;  // whether that flag was given
};
// The options a command takes besides --interface.
struct TCli_Dcp_Grammar {
    std::vector<std::string> Valued, Flags;
};
// Reads --interface IF and, where the search allows them, --json, --name and --all; a usage error's exit code otherwise.
std::optional<int> Cli_Read_Dcp_Args(const std::string& command, const std::vector<std::string>& args, bool search,
                                     TCli_Dcp_Args& out);
std::optional<int> Cli_Read_Dcp_Args(const std::string& command, const std::vector<std::string>& args,
                                     const TCli_Dcp_Grammar& grammar, TCli_Dcp_Args& out);
// The one MAC address left in the arguments; a group address is refused, since a Set goes to one device.
std::optional<int> Cli_Read_Device_Mac(const std::string& command, const TCli_Dcp_Args& args, TMac_Address& mac);
// The raw-frame port on the interface; nullptr after the refusal (text 851 and the reason) was printed.
std::unique_ptr<IRaw_Ethernet_Port> Cli_Open_Dcp_Port(const TCli_Context& context, const std::string& interface_name);
