// The texts command: writes the text table of a language as a language file.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Command.h"
#include "language/ULanguage.h"

// Writes the text table as a language file: built-in English overlaid by the language's file; without
// --language the table that start-up loaded for the stored language.
static int Run_Texts(TCli_Context& context)
{
    const std::vector<std::string>& args = context.Args;
    TLang_Strings strings = context.Lang_Strings;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--language") return Cli_Usage_Error("texts: unknown option '" + args[i] + "'");
        if (i + 1 >= args.size()) return Cli_Usage_Error("texts: --language needs a value");
        TWorkspace ws = context.Workspace;
        ws.Language = args[++i];
        if (TResult<> loaded = Load_Language(ws, strings); !loaded) return Cli_Failure("texts: " + loaded.error());
    }
    std::cout << Language_File_Text(strings);
    return Cli_Printed("texts");
}

static const TCli_Registrar Register_Texts({
    "texts",
    "[--language NAME]",
    "print the text table (the stored language, or NAME from LANGUAGE) as a language file",
    Run_Texts,
    false,
    true,
});
