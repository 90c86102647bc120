// A configuration image turned back into the project files that build it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "comm/UParGen.h"
#include "common/UComon_Workspace.h"
#include "language/ULanguage.h"
#include "nmea/UNMEA_0183_Layout.h"
#include "outputs/UBank_Decode.h"

struct TBank_Import {
    // An image built without ParGen.xml (its output length is still 0) is built again only without one.
    bool Write_ParGen = true;
    TComm_Settings Settings;        // a new configuration's defaults where the image holds nothing
    std::vector<TAccess_Row> Rows;  // one enabled row per stored sentence, in the image's order
    std::vector<std::string> Not_Stored;  // names of what the image does not hold and took its default
};

// Bank of the result gives back the image's bytes for every image that bank can make.
TBank_Import Import_Bank_Image(const TBank_Contents& image);
// Writes the workspace configuration's ParGen.xml and NMEA_0183_Set_Access.xml.
TXml_Written Write_Imported_Files(const TWorkspace& Workspace, const TBank_Import& import);
// Text 878 and the names of what took its default.
std::string Not_Stored_Text(const TLang_Strings& Lang_Strings, const TBank_Import& import);
