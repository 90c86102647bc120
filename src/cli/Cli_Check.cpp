// The checks the two windows run on OK, run by ro40210 on the loaded configuration before any output.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Check.h"

#include <iostream>

#include "comm/UParGen.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Set_Access.h"

bool Configuration_Passes_Checks(TCli_Context& context, const TProject_Files& files)
{
    if (files.ParGen_Load.status == TXml_Load::Error) {
        std::cerr << files.ParGen_Load.error << "\n";
        return false;
    }
    const TComm_Settings settings = files.ParGen_Load.status == TXml_Load::Ok ? Read_ParGen(Xml_Root(files.ParGen)) : TComm_Settings{};
    bool passed = true;
    if (const TCheck_Result r = Controllo_Dati(settings); !r.Ok) {
        std::cerr << Check_Message(context.Lang_Strings, r) << "\n";
        passed = false;
    }
    TCli_Stderr_Box box;
    TRow_Clipboard clipboard;
    TFNMEA_0183_Set_Access access(context.Workspace, context.Lang_Strings, clipboard, box);
    access.FormCreate();
    if (!access.FormShow(files) || !access.Controllo_dati()) passed = false;
    return passed;
}
