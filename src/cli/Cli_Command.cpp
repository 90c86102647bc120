// The ro40210 command registry, the usage and failure messages and the message box on standard error.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Command.h"

#include <iostream>

#include "common/UComon_Text_Table.h"

static std::vector<TCli_Command>& Registry()
{
    static std::vector<TCli_Command> commands;
    return commands;
}

TCli_Registrar::TCli_Registrar(const TCli_Command& command) { Registry().push_back(command); }

const std::vector<TCli_Command>& Cli_Commands() { return Registry(); }

int Cli_Usage_Error(const std::string& message)
{
    std::cerr << "ro40210: " << message << "\nTry 'ro40210 --help'.\n";
    return Exit_Usage;
}

void TCli_Stderr_Box::Show_Error(const std::string& text) { std::cerr << text << "\n"; }
void TCli_Stderr_Box::Show_Warning(const std::string& text) { std::cerr << text << "\n"; }
void TCli_Stderr_Box::Show_Information(const std::string& text) { std::cerr << text << "\n"; }
void TCli_Stderr_Box::Show_Warning_Table(const std::string& text, const TText_Table& table) { std::cerr << Text_With_Table(text, table); }
TAnswer TCli_Stderr_Box::Ask(const std::string&, bool, TAnswer) { return TAnswer::No; }

int Cli_Failure(const std::string& message)
{
    std::cerr << message << "\n";
    return Exit_Failure;
}

int Cli_Written(const TCli_Context& context, const TXml_Written& written)
{
    return written ? Exit_Ok : Cli_Failure(Write_Failure_Text(context.Lang_Strings, written.error()));
}

int Cli_Wrote_File(const TCli_Context& context, const TXml_Written& written, const std::string& path)
{
    if (int rc = Cli_Written(context, written); rc != Exit_Ok) return rc;
    std::cout << path << "\n";
    return Exit_Ok;
}

int Cli_Printed(const std::string& command)
{
    std::cout.flush();
    return std::cout ? Exit_Ok : Cli_Failure(command + ": cannot write to standard output");
}

std::optional<int> Cli_Read_Options(const std::string& command, const std::vector<std::string>& args,
                                    const std::map<std::string, std::string*>& options)
{
    for (size_t i = 0; i < args.size(); ++i) {
        auto it = options.find(args[i]);
        if (it == options.end()) return Cli_Usage_Error(command + ": unknown option '" + args[i] + "'");
        if (i + 1 >= args.size()) return Cli_Usage_Error(command + ": " + args[i] + " needs a value");
        *it->second = args[++i];
    }
    return std::nullopt;
}
