#include <string>

#include "cli/Cli_Check.h"
#include "cli/Cli_Command.h"
#include "nmea/UNMEA_0183_Objects_Map.h"

// Writes the objects map of the configuration to the file named by -o, replacing it without asking.
static int Run_Map(TCli_Context& context)
{
    std::string file;
    if (std::optional<int> usage = Cli_Read_Options("map", context.Args, {{"-o", &file}})) return *usage;
    if (file.empty()) return Cli_Usage_Error("map: -o FILE is required");
    if (!Configuration_Passes_Checks(context)) return Exit_Failure;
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
