// The import command: makes a new configuration from a configuration image.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Workspace.h"
#include "outputs/UBank_Import.h"
#include "outputs/UBank_Inspect.h"

// A new configuration from an image (what a device holds): bank of it gives back the image's bytes.
static int Run_Import(TCli_Context& context)
{
    if (context.Args.size() != 2) return Cli_Usage_Error("import: FILE and NAME are needed");
    const std::string& file = context.Args[0];
    const TResult<std::vector<uint8_t>> bytes = Read_Sound_Bank_File(file);
    if (!bytes) return Cli_Failure("import: " + bytes.error());
    const TBank_Import import = Import_Bank_Image(Decode_Bank_Image(*bytes));
    // The files go into the folder before it is put in place, and the folder before Tessel.xml names it.
    const auto fill = [&](const TWorkspace& built) { return Write_Imported_Files(built, import); };
    if (int rc = Cli_Create_Project(context, context.Args[1], fill); rc != Exit_Ok) return rc;
    std::cout << Not_Stored_Text(context.Lang_Strings, import) << "\n";
    return Cli_Printed("import");
}

static const TCli_Registrar Register_Import({
    "import",
    "FILE NAME",
    "create the configuration NAME from a configuration image (what readback brought from a device) and make it "
    "the active one; says which settings the image does not hold and took their defaults",
    Run_Import,
    false,
});
