// The gsdml command: writes the GSDML file under the name the file-name window composes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>
#include <string>

#include "cli/Cli_Check.h"
#include "cli/Cli_Command.h"
#include "common/UComon_Files.h"
#include "outputs/UProfinetFileName.h"
#include "outputs/UProfinetXML.h"

// Writes the GSDML file under the name the file-name window composes today, replacing a file of that name.
static int Run_Gsdml(TCli_Context& context)
{
    std::string user_part, dir = context.Workspace.Project_Dir;
    if (std::optional<int> usage = Cli_Read_Options("gsdml", context.Args, {{"--user-part", &user_part}, {"-o", &dir}}))
        return *usage;
    if (!Configuration_Passes_Checks(context, TProject_Files(context.Workspace))) return Exit_Failure;
    TCli_Stderr_Box box;
    TFProfinetFileName window(context.Workspace, context.Lang_Strings, box);
    window.FormCreate();
    window.E_XML_User.Caption = user_part;
    window.Btn_OK_Click();
    if (window.Modal_Result != TModal_Result::OK) return Exit_Failure;
    const std::string path = Join_Path(dir, window.Name_File_XML);
    if (TXml_Written written = GSDML_Write(context.Workspace, path); !written)
        return Cli_Failure(Write_Failure_Text(context.Lang_Strings, written.error()));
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
