// The entry point of ro40210: the help, the global options and the dispatch to the commands.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli_Command.h"
#include "cli/Cli_Workspace.h"
#include "common/UComon_Version.h"
#include "platform/Console.h"
#include "platform/System_Names.h"

static void Print_Help(std::ostream& out)
{
    out << "Usage: ro40210 [--workspace DIR] [--project NAME] COMMAND [ARGS]\n"
           "Command-line companion of the RO40210 configurator (PROFINET / NMEA 0183 - Converter).\n\n"
           "  --workspace DIR  folder holding Tessel.xml, PROJECTS, MASTER and LANGUAGE\n"
           "                   (default: this executable's folder when it is a writable portable copy,\n"
           "                   else the user's data folder, "
        << User_Data_Folder_Text << ")\n"
           "  --project NAME   configuration in PROJECTS (default: the active one in Tessel.xml)\n"
           "  --help           this text\n"
           "  --version        the version of this program\n\nCommands:\n";
    std::vector<TCli_Command> commands = Cli_Commands();
    std::sort(commands.begin(), commands.end(),
              [](const TCli_Command& a, const TCli_Command& b) { return std::string(a.Name) < b.Name; });
    for (const TCli_Command& c : commands) {
        std::string line = std::string("  ") + c.Name + (c.Usage[0] ? " " : "") + c.Usage;
        out << line << "\n      " << c.Summary << "\n";
    }
    out << "\nExit status: 0 success, 1 reported failure, 2 wrong usage.\n";
}

int main(int argc, char** argv)
{
    Use_Utf8_Console();
    const std::vector<std::string> args = Program_Arguments(argc, argv);
    std::string workspace_dir, project;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") { Print_Help(std::cout); return Exit_Ok; }
        if (a == "--version") { std::cout << Version_Line("ro40210") << "\n"; return Exit_Ok; }
        if (a == "--workspace" || a == "--project") {
            if (i + 1 >= args.size()) return Cli_Usage_Error(a + " needs a value");
            (a == "--workspace" ? workspace_dir : project) = args[++i];
            continue;
        }
        break;
    }
    if (i >= args.size()) return Cli_Usage_Error("no command given");
    const std::string name = args[i];
    const auto& commands = Cli_Commands();
    auto it = std::find_if(commands.begin(), commands.end(), [&](const TCli_Command& c) { return name == c.Name; });
    if (it == commands.end()) return Cli_Usage_Error("unknown command '" + name + "'");

    TCli_Context context;
    context.Project_Option = project;
    context.Args.assign(args.begin() + static_cast<long>(i) + 1, args.end());
    if (std::find(context.Args.begin(), context.Args.end(), "--help") != context.Args.end()) {
        std::cout << "Usage: ro40210 [--workspace DIR] [--project NAME] " << it->Name << " " << it->Usage << "\n"
                  << it->Summary << "\n";
        return Exit_Ok;
    }
    if (int rc = Cli_Open_Workspace(context, workspace_dir, *it); rc != Exit_Ok) return rc;
    return it->Run(context);
}
