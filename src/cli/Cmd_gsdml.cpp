// The gsdml command: writes the GSDML file under the name the file-name window composes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <string>

#include "cli/Cli_Check.h"
#include "cli/Cli_Command.h"
#include "common/UComon_Files.h"
#include "common/UComon_Xml.h"
#include "outputs/UProfinetFileName.h"
#include "outputs/UProfinetXML.h"

// Writes the GSDML file under the name the file-name window composes today, replacing a file of that name.
static int Run_Gsdml(TCli_Context& context)
{
    std::string user_part, dir = context.Workspace.Project_Dir;
    if (std::optional<int> usage = Cli_Read_Options("gsdml", context.Args, {{"--user-part", &user_part}, {"-o", &dir}}))
        return *usage;
    // The file is made of ParGen.xml alone: that file is loaded once, checked, and written from.
    pugi::xml_document pargen;
    const TXml_Load load = Load_Xml(context.Workspace.File_ParGen, pargen);
    if (!Settings_Pass_Checks(context, load, pargen)) return Exit_Failure;
    TCli_Stderr_Box box;
    TFProfinetFileName window(context.Workspace, context.Lang_Strings, box);
    window.FormCreate();
    window.E_XML_User.Caption = user_part;
    window.Btn_OK_Click();
    if (window.Modal_Result != TModal_Result::OK) return Exit_Failure;
    const std::string path = Join_Path(dir, window.Name_File_XML);
    return Cli_Wrote_File(context, GSDML_Write(GSDML_Settings_Of(load, pargen), path), path);
}

static const TCli_Registrar Register_Gsdml({
    "gsdml",
    "[--user-part TEXT] [-o DIR]",
    "write the PROFINET GSDML file, named GSDML-V2.31-Korvane-RA40210[_TEXT]-YYYYMMDD.xml, into DIR "
    "(default the project folder), replacing it; prints its path",
    Run_Gsdml,
    true,
});
