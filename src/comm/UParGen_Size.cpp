// The size of the PROFINET data area as ParGen.xml gives it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "comm/UParGen_Size.h"

#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"

int Profinet_Size(pugi::xml_node pargen_root)
{
    const std::optional<std::string> text = Xml_Child_Text(pargen_root, "PROFINET_NUM_BYTES");
    return text ? Int_Or_Default(*text, Default_Profinet_Bytes) : Default_Profinet_Bytes;
}
