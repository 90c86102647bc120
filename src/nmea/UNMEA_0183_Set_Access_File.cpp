#include "nmea/UNMEA_0183_Set_Access_File.h"

#include "common/UComon_Identity.h"

namespace {

struct TRow_Attribute {
    const char* Name;
    std::string TAccess_Row::* Field;
};
constexpr TRow_Attribute Row_Attributes[] = {
    {"Enable", &TAccess_Row::Enable},
    {"Sentence", &TAccess_Row::Sentence},
    {"Index", &TAccess_Row::Index},
    {"Serial_Channel", &TAccess_Row::Serial_Channel},
    {"Mnemonic", &TAccess_Row::Mnemonic},
};

}  // namespace

TXml_Written Save_Access_File(const std::vector<TAccess_Row>& rows, const std::string& path)
{
    pugi::xml_document doc;
    pugi::xml_node listener = doc.append_child("NMEA_0183").append_child("NMEA_Listener");
    doc.append_child(pugi::node_comment).set_value(Identity::Project_File_Comment);
    for (const TAccess_Row& row : rows) {
        pugi::xml_node e = listener.append_child("row");
        for (const TRow_Attribute& a : Row_Attributes) e.append_attribute(a.Name).set_value((row.*a.Field).c_str());
    }
    return Save_Xml(doc, path);
}
