#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Cli_Command.h"
#include "platform/Raw_Ethernet.h"

// The interface a search command names with --interface (there is no default) and the arguments left.
struct TCli_Dcp_Args {
    std::string Interface;
    bool Json = false;
    std::optional<std::string> Name;  // --name: only the station of that name is asked
    bool All = false;                 // --all: devices that are not converters too
    std::vector<std::string> Rest;
};
// Reads --interface IF and, where the search allows them, --json, --name and --all; a usage error's exit code otherwise.
std::optional<int> Cli_Read_Dcp_Args(const std::string& command, const std::vector<std::string>& args, bool search,
                                     TCli_Dcp_Args& out);
// The raw-frame port on the interface; nullptr after the refusal (text 851 and the reason) was printed.
std::unique_ptr<IRaw_Ethernet_Port> Cli_Open_Dcp_Port(const TCli_Context& context, const std::string& interface_name);
