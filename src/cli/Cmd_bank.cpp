#include <iostream>
#include <map>
#include <string>

#include "cli/Cli_Command.h"
#include "outputs/USaveBincc.h"

// Compiles the configuration into bank.bin: by default the project's bin/bank.bin, else the file named by -o.
static int Run_Bank(TCli_Context& context)
{
    std::string file;
    const std::map<std::string, std::string*> options = {{"-o", &file}};
    const std::vector<std::string>& args = context.Args;
    for (size_t i = 0; i < args.size(); ++i) {
        auto it = options.find(args[i]);
        if (it == options.end()) return Cli_Usage_Error("bank: unknown option '" + args[i] + "'");
        if (i + 1 >= args.size()) return Cli_Usage_Error("bank: " + args[i] + " needs a value");
        *it->second = args[++i];
    }
    TBank_Build bank = Build_Bank_Image(context.Workspace);
    if (bank.Load.status == TXml_Load::Error) return Cli_Failure(bank.Load.error);
    std::optional<std::string> error = file.empty() ? Write_Project_Bank_File(context.Workspace, bank.Bytes)
                                                    : Write_Bank_File(file, bank.Bytes);
    if (error) return Cli_Failure(*error);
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
