#include <iostream>

#include "cli/Cli_Command.h"
#include "language/ULanguage.h"
#include "language/ULanguage_List.h"

// The languages as the options window offers them, one a line: the name, a tab, the file it loads.
static int Run_Languages(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("languages: no arguments expected");
    for (const std::string& file : List_Language_Files(context.Workspace)) {
        const std::string name = file.substr(0, file.size() - 4);
        std::cout << name << "\t" << Language_Asset(context.Workspace, file) << "\n";
    }
    return Cli_Printed("languages");
}

static const TCli_Registrar Register_Languages({
    "languages",
    "",
    "list the languages the options window offers, each with the file it loads (yours over the shipped)",
    Run_Languages,
    false,
});
