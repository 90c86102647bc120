#include "cli/Cli_Check.h"

#include <iostream>

#include "comm/UParGen.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Set_Access.h"

bool Configuration_Passes_Checks(TCli_Context& context)
{
    // Both windows read ParGen.xml: it is loaded once for the two.
    pugi::xml_document pargen;
    const TXml_Load load = Load_Xml(context.Workspace.File_ParGen, pargen);
    if (load.status == TXml_Load::Error) {
        std::cerr << load.error << "\n";
        return false;
    }
    const pugi::xml_node root = Xml_Root(pargen);
    const TComm_Settings settings = load.status == TXml_Load::Ok ? Read_ParGen(root) : TComm_Settings{};
    bool passed = true;
    if (const TCheck_Result r = Controllo_Dati(settings); !r.Ok) {
        std::cerr << Check_Message(context.Lang_Strings, r) << "\n";
        passed = false;
    }
    TCli_Stderr_Box box;
    TRow_Clipboard clipboard;
    TFNMEA_0183_Set_Access access(context.Workspace, context.Lang_Strings, clipboard, box);
    access.FormCreate();
    if (!access.FormShow(load, root) || !access.Controllo_dati()) passed = false;
    return passed;
}
