// The checks the two windows run on OK, run by ro40210 on the loaded configuration before any output.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Check.h"

#include <iostream>

#include "comm/UParGen.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Set_Access_Check.h"

bool Settings_Pass_Checks(TCli_Context& context, const TXml_Load& load, const pugi::xml_document& pargen)
{
    if (load.status == TXml_Load::Error) {
        std::cerr << load.error << "\n";
        return false;
    }
    const TComm_Settings settings = load.status == TXml_Load::Ok ? Read_ParGen(Xml_Root(pargen)) : TComm_Settings{};
    if (const TCheck_Result r = Controllo_Dati(settings); !r.Ok) {
        std::cerr << Check_Message(context.Lang_Strings, r) << "\n";
        return false;
    }
    return true;
}

bool Configuration_Passes_Checks(TCli_Context& context, const TProject_Files& files)
{
    const bool passed = Settings_Pass_Checks(context, files.ParGen_Load, files.ParGen);
    // The sentence table's checks need the ports the file enables.
    if (files.ParGen_Load.status == TXml_Load::Error) return false;
    // What the sentence window's showing and OK would refuse, found without building the window.
    const TAccess_Files_Check access = Check_Access_Files(files);
    if (!access.Load_Error.empty()) std::cerr << access.Load_Error << "\n";
    else if (access.Refusal) std::cerr << Access_Refusal_Text(context.Lang_Strings, *access.Refusal) << "\n";
    return passed && access.Load_Error.empty() && !access.Refusal;
}
