#include <iostream>
#include <string>

#include "cli/Cli_Command.h"
#include "comm/UParGen.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Set_Access.h"

namespace {

// The checks the two windows run on OK, on the files of the configuration.
int Run_Check(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("check: unexpected argument '" + context.Args[0] + "'");
    // Both windows read ParGen.xml: it is loaded once for the two.
    pugi::xml_document pargen;
    const TXml_Load load = Load_Xml(context.Workspace.File_ParGen, pargen);
    if (load.status == TXml_Load::Error) return Cli_Failure(load.error);
    const pugi::xml_node root = Xml_Root(pargen);
    const TComm_Settings settings = load.status == TXml_Load::Ok ? Read_ParGen(root) : TComm_Settings{};
    bool failed = false;
    if (const TCheck_Result r = Controllo_Dati(settings); !r.Ok) {
        std::cerr << Check_Message(context.Lang_Strings, r) << "\n";
        failed = true;
    }
    TCli_Stderr_Box box;
    TRow_Clipboard clipboard;
    TFNMEA_0183_Set_Access access(context.Workspace, context.Lang_Strings, clipboard, box);
    access.FormCreate();
    if (!access.FormShow(load, root) || !access.Controllo_dati()) failed = true;
    return failed ? Exit_Failure : Exit_Ok;
}

const TCli_Registrar Register_Check({
    "check",
    "",
    "validate ParGen.xml and NMEA_0183_Set_Access.xml of the configuration as the windows do on OK",
    Run_Check,
    true,
});

}  // namespace
