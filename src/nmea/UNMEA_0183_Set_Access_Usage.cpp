#include "nmea/UNMEA_0183_Set_Access_Usage.h"

#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"

int Profinet_Size(pugi::xml_node pargen_root)
{
    const std::optional<std::string> text = Xml_Child_Text(pargen_root, "PROFINET_NUM_BYTES");
    return text ? Int_Or_Default(*text, Default_Profinet_Bytes) : Default_Profinet_Bytes;
}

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
