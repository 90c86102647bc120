// The languages command: lists the languages the options window offers and the files they load.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Command.h"
#include "language/ULanguage.h"
#include "language/ULanguage_List.h"

// The languages as the options window offers them, one a line: the name, a tab, the file it loads. A file
// that could not be read is said so on standard error, and the exit code tells it.
static int Run_Languages(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("languages: no arguments expected");
    bool all_read = true;
    for (const std::string& file : List_Language_Files(context.Workspace)) {
        const std::string name = file.substr(0, file.size() - 4);
        const std::string path = Language_Asset(context.Workspace, file);
        std::cout << name << "\t" << path << "\n";
        if (const TLanguage_Text read = Decode_Language_File(path); !read.Text) {
            std::cerr << "languages: " << read.Fault << "\n";
            all_read = false;
        }
    }
    const int printed = Cli_Printed("languages");
    return printed == Exit_Ok && !all_read ? Exit_Failure : printed;
}

static const TCli_Registrar Register_Languages({
    "languages",
    "",
    "list the languages the options window offers, each with the file it loads (yours over the shipped); "
    "exit 1 when a file cannot be read",
    Run_Languages,
    false,
    true,
});
