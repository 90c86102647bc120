#include "cli/Cli_Dcp.h"

#include <iostream>

#include "dcp/Dcp_Frame.h"

std::optional<int> Cli_Read_Dcp_Args(const std::string& command, const std::vector<std::string>& args, bool search,
                                     TCli_Dcp_Args& out)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const bool valued = args[i] == "--interface" || (search && args[i] == "--name");
        if (valued && i + 1 >= args.size()) return Cli_Usage_Error(command + ": " + args[i] + " needs a value");
        if (args[i] == "--interface") {
            out.Interface = args[++i];
        } else if (valued) {
            out.Name = args[++i];
        } else if (search && args[i] == "--json") {
            out.Json = true;
        } else if (search && args[i] == "--all") {
            out.All = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return Cli_Usage_Error(command + ": unknown option '" + args[i] + "'");
        } else {
            out.Rest.push_back(args[i]);
        }
    }
    if (out.Interface.empty()) return Cli_Usage_Error(command + ": --interface IF is required (there is no default interface)");
    return std::nullopt;
}

std::unique_ptr<IRaw_Ethernet_Port> Cli_Open_Dcp_Port(const TCli_Context& context, const std::string& interface_name)
{
    TRaw_Open opened = Open_Raw_Ethernet(interface_name, Dcp_Ether_Type);
    if (!opened.Port) std::cerr << context.Lang_Strings[851] << opened.Reason << "\n";
    return std::move(opened.Port);
}
