#include <iostream>
#include <map>
#include <string>

#include "cli/Cli_Command.h"
#include "common/UComon_Files.h"
#include "outputs/UProfinetFileName.h"
#include "outputs/UProfinetXML.h"

// Writes the GSDML file under the name the file-name window composes today, replacing a file of that name.
static int Run_Gsdml(TCli_Context& context)
{
    std::string user_part, dir = context.Workspace.Project_Dir;
    const std::map<std::string, std::string*> options = {{"--user-part", &user_part}, {"-o", &dir}};
    const std::vector<std::string>& args = context.Args;
    for (size_t i = 0; i < args.size(); ++i) {
        auto it = options.find(args[i]);
        if (it == options.end()) return Cli_Usage_Error("gsdml: unknown option '" + args[i] + "'");
        if (i + 1 >= args.size()) return Cli_Usage_Error("gsdml: " + args[i] + " needs a value");
        *it->second = args[++i];
    }
    TFProfinetFileName window(context.Workspace, context.Lang_Strings);
    window.FormCreate();
    window.E_XML_User.Caption = user_part;
    window.Btn_OK_Click();
    const std::string path = Join_Path(dir, window.Name_File_XML);
    if (std::optional<std::string> error = GSDML_Write(context.Workspace, path)) return Cli_Failure(*error);
    std::cout << path << "\n";
    return Exit_Ok;
}

static const TCli_Registrar Register_Gsdml({
    "gsdml",
    "[--user-part TEXT] [-o DIR]",
    "write the PROFINET GSDML file, named GSDML-V2.31-Korvane-RA40210[_TEXT]-YYYYMMDD.xml, into DIR "
    "(default the project folder), replacing it; prints its path",
    Run_Gsdml,
    true,
});
