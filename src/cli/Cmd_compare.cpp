// The compare command: compares the configuration with an image file or with what a device holds.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Readback.h"
#include "outputs/UBank_Compare.h"
#include "outputs/UBank_Inspect.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"

namespace {

struct TCompare_Args {
    std::string File, Address;
    bool Json = false;
};

std::optional<int> Read_Compare_Args(const std::vector<std::string>& args, TCompare_Args& r)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") r.Json = true;
        else if (a == "--ip" && i + 1 < args.size()) r.Address = args[++i];
        else if (r.File.empty() && !a.empty() && a[0] != '-') r.File = a;
        else return Cli_Usage_Error("compare: unexpected argument '" + a + "'");
    }
    if (r.File.empty() == r.Address.empty()) return Cli_Usage_Error("compare: either FILE or --ip ADDRESS is needed");
    return std::nullopt;
}

}  // namespace

// The open configuration's image against a device's, field by field: exit 0 when they are equal.
static int Run_Compare(TCli_Context& context)
{
    TCompare_Args args;
    if (std::optional<int> usage = Read_Compare_Args(context.Args, args)) return *usage;
    const TBank_Build bank = Build_Bank_Image(context.Workspace);
    if (bank.Load.status == TXml_Load::Error) return Cli_Failure(bank.Load.error);
    if (!args.Address.empty()) {
        args.File = Device_Image_Path(context.Workspace);
        // Standard output carries the comparison alone, so that its JSON form can be read as it is.
        if (int rc = Cli_Read_Device(context, "compare", args.Address, args.File, TCli_Boot::TReport::To_Error); rc != Exit_Ok) return rc;
    }
    const TResult<std::vector<uint8_t>> read = Read_Bank_File(args.File);
    if (!read) return Cli_Failure("compare: " + read.error());
    const std::vector<TBank_Difference> differences = Compare_Bank_Images(bank.Bytes, *read);
    std::cout << (args.Json ? Differences_Json(differences) : Differences_Text(differences));
    if (int rc = Cli_Printed("compare"); rc != Exit_Ok) return rc;
    return differences.empty() ? Exit_Ok : Exit_Failure;
}

static const TCli_Registrar Register_Compare({
    "compare",
    "FILE | --ip ADDRESS [--json]",
    "compare the configuration's image with a configuration image (or, with --ip, what the device holds, read first "
    "into bin/device.bin): each differing field as \"field: configuration value / device value\"; exit 0 when they are equal",
    Run_Compare,
    true,
});
