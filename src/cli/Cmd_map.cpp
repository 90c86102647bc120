#include <string>

#include "cli/Cli_Command.h"
#include "nmea/UNMEA_0183_Objects_Map.h"

// Writes the objects map of the configuration to the file named by -o, replacing it without asking.
static int Run_Map(TCli_Context& context)
{
    const std::vector<std::string>& args = context.Args;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-o") return Cli_Usage_Error("map: unknown option '" + args[i] + "'");
        if (i + 1 >= args.size()) return Cli_Usage_Error("map: -o needs a file name");
        file = args[++i];
    }
    if (file.empty()) return Cli_Usage_Error("map: -o FILE is required");
    if (std::optional<std::string> error = Create_Objects_Map(context.Workspace, file)) return Cli_Failure(*error);
    return Exit_Ok;
}

static const TCli_Registrar Register_Map({
    "map",
    "-o FILE",
    "write the objects map CSV (Windows-1252, CR LF) of the configuration to FILE, replacing it",
    Run_Map,
    true,
});
