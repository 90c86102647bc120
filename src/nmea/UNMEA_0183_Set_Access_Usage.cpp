// How much of the PROFINET data the chosen sentences fill, and its text.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Set_Access_Usage.h"

#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"

TUsage Compute_Usage(const std::vector<TAccess_Row>& rows, int port_bits, int size)
{
    TUsage usage;
    usage.Bytes = Compute_Sentence_Layout(rows, port_bits).Total_Bytes;
    usage.Size = size;
    usage.Over = usage.Bytes > size;
    return usage;
}

std::string Usage_Text(const TUsage& usage, const TLang_Strings& Lang_Strings)
{
    return Lang_Strings[631] + std::to_string(usage.Bytes) + Lang_Strings[632] + std::to_string(usage.Size) +
           Lang_Strings[633];
}
