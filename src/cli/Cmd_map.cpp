// The map command: writes the configuration's objects map to the file named by -o.
// SPDX-License-Identifier: LicenseRef-RO40210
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
    const TProject_Files files(context.Workspace);
    if (!Configuration_Passes_Checks(context, files)) return Exit_Failure;
    const TObjects_Map map = Compose_Objects_Map(files);
    if (map.Error) return Cli_Failure(*map.Error);
    if (!map.Lossy_Rows.empty())
        TCli_Stderr_Box().Show_Warning("map: " + Lossy_Rows_Text(map, context.Lang_Strings));
    if (TResult<> written = Write_Objects_Map(map, file); !written) return Cli_Failure(written.error());
    return Exit_Ok;
}

static const TCli_Registrar Register_Map({
    "map",
    "-o FILE",
    "write the objects map CSV (Windows-1252, CR LF) of the configuration to FILE, replacing it",
    Run_Map,
    true,
});
