// The writing of NMEA_0183_Set_Access.xml from the table's rows.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Set_Access_File.h"

#include "common/UComon_Identity.h"

TXml_Written Save_Access_File(const std::vector<TAccess_Row>& rows, const std::string& path)
{
    pugi::xml_document doc;
    pugi::xml_node listener = doc.append_child("NMEA_0183").append_child("NMEA_Listener");
    doc.append_child(pugi::node_comment).set_value(Identity::Project_File_Comment);
    for (const TAccess_Row& row : rows) {
        pugi::xml_node e = listener.append_child("row");
        for (const TAccess_Row_Attribute& a : Access_Row_Attributes) e.append_attribute(a.Name).set_value((row.*a.Text).c_str());
    }
    return Save_Xml(doc, path);
}
