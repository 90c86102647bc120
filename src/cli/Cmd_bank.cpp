// The bank command: compiles the configuration into bank.bin, or into the file named by -o.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>
#include <string>

#include "cli/Cli_Check.h"
#include "cli/Cli_Command.h"
#include "outputs/USaveBincc.h"

// Compiles the configuration into bank.bin: by default the project's bin/bank.bin, else the file named by -o.
static int Run_Bank(TCli_Context& context)
{
    std::string file;
    if (std::optional<int> usage = Cli_Read_Options("bank", context.Args, {{"-o", &file}})) return *usage;
    const TProject_Files files(context.Workspace);
    if (!Configuration_Passes_Checks(context, files)) return Exit_Failure;
    TBank_Build bank = Build_Bank_Image(files);
    if (bank.Load.status == TXml_Load::Error) return Cli_Failure(bank.Load.error);
    TResult<> written = file.empty() ? Write_Project_Bank_File(context.Workspace, bank.Bytes)
                                     : Write_Bank_File(file, bank.Bytes);
    if (!written) return Cli_Failure(written.error());
    std::cout << (file.empty() ? Bank_File_Path(context.Workspace) : file) << "\n";
    return Exit_Ok;
}

static const TCli_Registrar Register_Bank({
    "bank",
    "[-o FILE]",
    "compile the configuration into the 3584-byte bank.bin (default <project>/bin/bank.bin) and print its path",
    Run_Bank,
    true,
});
