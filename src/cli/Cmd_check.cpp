// The check command: validates the configuration's two files as the windows do on OK.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>
#include <string>

#include "cli/Cli_Check.h"

namespace {

int Run_Check(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("check: unexpected argument '" + context.Args[0] + "'");
    const TProject_Files files(context.Workspace);
    // Passes, yet the image of such a configuration takes no sentence at all: a note, not a failure.
    if (files.ParGen_Load.status == TXml_Load::Missing) std::cout << "check: " << context.Lang_Strings[897] << "\n";
    return Configuration_Passes_Checks(context, files) ? Exit_Ok : Exit_Failure;
}

const TCli_Registrar Register_Check({
    "check",
    "",
    "validate ParGen.xml and NMEA_0183_Set_Access.xml of the configuration as the windows do on OK",
    Run_Check,
    true,
    true,
});

}  // namespace
