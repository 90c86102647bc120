// The settings command: lists ParGen.xml, or changes its elements as the window's OK would.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli_Command.h"
#include "comm/UParGen_Assign.h"
#include "common/UComon_Locked_Write.h"

namespace {

// Applies changes to ParGen.xml at path as the window's OK would; the exit code.
int Change_Settings(TCli_Context& context, const std::vector<TParGen_Assignment>& changes)
{
    const std::string& path = context.Workspace.File_ParGen;
    TComm_Settings settings;
    if (const TXml_Load load = Load_ParGen(path, settings); load.status == TXml_Load::Error) return Cli_Failure(load.error);
    for (const TParGen_Assignment& c : changes) Set_Element_Text(settings, *c.Element, c.Text);
    if (const TCheck_Result check = Controllo_Dati(settings); !check.Ok)
        return Cli_Failure(Check_Message(context.Lang_Strings, check));
    return Cli_Written(context, Save_ParGen(settings, path));
}

// Without arguments lists ParGen.xml; with ELEMENT=VALUE arguments changes it as the window's OK would.
int Run_Settings(TCli_Context& context)
{
    std::vector<TParGen_Assignment> changes;
    for (const std::string& arg : context.Args) {
        TResult<TParGen_Assignment> change = Parse_ParGen_Assignment(arg);
        if (!change) return Cli_Usage_Error("settings: " + change.error());
        changes.push_back(*change);
    }

    if (changes.empty()) {
        TComm_Settings settings;
        const TXml_Load load = Load_ParGen(context.Workspace.File_ParGen, settings);
        if (load.status == TXml_Load::Error) return Cli_Failure(load.error);
        std::cout << ParGen_Listing(settings);
        return Cli_Printed("settings");
    }
    // Read and written under the configuration's lock: a second run waits, then changes what this one wrote.
    int rc = Exit_Ok;
    const TXml_Written locked = Write_Locked(context.Workspace.Project_Dir, [&] {
        rc = Change_Settings(context, changes);
        return TXml_Written{};
    });
    return locked ? rc : Cli_Written(context, locked);
}

const TCli_Registrar Register_Settings({
    "settings",
    "[ELEMENT=VALUE ...]",
    "print the communication settings (ParGen.xml) of the configuration, or change the elements given "
    "(flags 1 or 0, lists by item text), saving only when the settings pass the window's checks",
    Run_Settings,
    true,
});

}  // namespace
