#include "cli/Cli_Command.h"

#include <iostream>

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

int Cli_Failure(const std::string& message)
{
    std::cerr << message << "\n";
    return Exit_Failure;
}
