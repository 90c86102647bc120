// The readback command: reads a device's configuration image into a file through the update tool.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Boot.h"
#include "cli/Cli_Readback.h"
#include "common/UComon_Files.h"
#include "outputs/UBank_Inspect.h"
#include "outputs/UBoot_Job.h"

int Cli_Read_Device(TCli_Context& context, const std::string& command, const std::string& address, const std::string& file,
                    TCli_Boot::TReport report)
{
    TCli_Boot cli(context, command);
    if (std::optional<int> refused = cli.Check_Tool_Workspace()) return *refused;
    cli.Show(address);
    if (std::optional<int> silent = cli.Check_Device()) return *silent;
    // The tool may run in another folder: it is told where the image goes in full.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(To_Path(file), ec);
    const std::string target = ec ? file : From_Path(absolute);
    Force_Dirs(From_Path(To_Path(target).parent_path()));  // a failure shows in the tool's report
    const std::string job = Join_Path(context.Workspace.Work_Dir, Update_Job_File_Name);
    if (int rc = Cli_Written(context, Write_Read_Job(cli.Boot.Address_Text(), target, job)); rc != Exit_Ok) return rc;
    if (int rc = cli.Run_Tool(report); rc != Exit_Ok) return rc;
    if (TResult<std::vector<uint8_t>> image = Read_Sound_Bank_File(target); !image) return Cli_Failure(command + ": " + image.error());
    return Exit_Ok;
}

// The device's configuration into a file, checked before it is kept.
static int Run_Readback(TCli_Context& context)
{
    std::string address, file = Device_Image_Path(context.Workspace);
    if (std::optional<int> usage = Cli_Read_Options("readback", context.Args, {{"--ip", &address}, {"-o", &file}})) return *usage;
    if (address.empty()) return Cli_Usage_Error("readback: --ip ADDRESS is needed");
    return Cli_Read_Device(context, "readback", address, file);
}

static const TCli_Registrar Register_Readback({
    "readback",
    "--ip ADDRESS [-o FILE]",
    "read the device's configuration image into FILE (default: bin/device.bin of the configuration, else device.bin in the "
    "workspace) after the same echo check as the update window, through the update tool without its window; exit 0 with a "
    "sound image",
    Run_Readback,
    false,
});
