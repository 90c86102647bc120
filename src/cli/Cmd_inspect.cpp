// The inspect command: shows a configuration image field by field and tells whether it is sound.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>
#include <string>

#include "cli/Cli_Command.h"
#include "outputs/UBank_Inspect.h"

// Shows a configuration image field by field; the exit code tells whether it is sound.
static int Run_Inspect(TCli_Context& context)
{
    std::string file;
    bool json = false;
    for (const std::string& a : context.Args) {
        if (a == "--json") json = true;
        else if (file.empty() && !a.empty() && a[0] != '-') file = a;
        else return Cli_Usage_Error("inspect: unexpected argument '" + a + "'");
    }
    if (file.empty()) return Cli_Usage_Error("inspect: no FILE given");
    const TResult<std::vector<uint8_t>> read = Read_Bank_File(file);
    if (!read) return Cli_Failure("inspect: " + read.error());
    const std::vector<uint8_t>& bytes = *read;
    std::cout << (json ? Inspect_Bank_Json(bytes) : Inspect_Bank_Text(bytes));
    if (int rc = Cli_Printed("inspect"); rc != Exit_Ok) return rc;
    if (TResult<> sound = Check_Bank_Image(bytes); !sound) return Cli_Failure("inspect: " + file + ": " + sound.error());
    return Exit_Ok;
}

static const TCli_Registrar Register_Inspect({
    "inspect",
    "FILE [--json]",
    "show a configuration image (bank.bin, or what the device holds) field by field with its checksum and sentence "
    "table; exit 1 when its size or checksum does not hold (a file larger than the device's 64 KiB configuration "
    "region, or no regular file, is not read)",
    Run_Inspect,
    false,
    true,
});
