// The sentence access file: NMEA_0183_Set_Access.xml into the table, the table's rows back into the file.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Set_Access_File.h"

#include <algorithm>

#include "common/UComon_Identity.h"
#include "common/UComon_Text.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Set_Access_Channels.h"
#include "nmea/UNMEA_0183_Set_Access_Columns.h"

void Fill_Access_Table(TGrid& sga, const std::vector<TAccess_Row>& rows)
{
    const int count = std::min(static_cast<int>(rows.size()), Access_Row_Count);
    for (int i = 0; i < count; ++i) {
        const TAccess_Row& a = rows[static_cast<size_t>(i)];
        const int r = i + 1;
        const std::string sentence = Trim(a.Sentence);
        sga.Set_Cell(Col_Enable, r, a.Has_Enable ? a.Enable : Check_Yes);
        sga.Set_Cell(Col_Sentence, r, sentence);
        sga.Set_Cell(Col_Index, r, Carries_Index(Find_Sentence(Upper_Ascii(sentence))) ? Trim(a.Index) : "");
        sga.Set_Cell(Col_Serial_Channel, r, Shown_Serial_Channel(a.Serial_Channel));
        sga.Set_Cell(Col_Mnemonic, r, a.Mnemonic);
    }
}

std::vector<TAccess_Row> Access_Table_Rows(const TGrid& sga)
{
    std::vector<TAccess_Row> rows;
    rows.reserve(Access_Row_Count);
    for (int r = 1; r <= Access_Row_Count && !Trim_View(sga.Cell(Col_Sentence, r)).empty(); ++r) {
        const std::string& sentence = sga.Cell(Col_Sentence, r);
        TAccess_Row a;
        a.Has_Enable = true;
        a.Enable = sga.Cell(Col_Enable, r);
        a.Sentence = sentence;
        a.Index = Carries_Index(Find_Sentence(sentence)) ? sga.Cell(Col_Index, r) : "";
        a.Serial_Channel = sga.Cell(Col_Serial_Channel, r);
        a.Mnemonic = sga.Cell(Col_Mnemonic, r);
        rows.push_back(std::move(a));
    }
    return rows;
}

std::optional<std::vector<int>> Access_File_Changed(const TAccess_Snapshot& shown, const std::vector<TAccess_Row>& table,
                                                    const std::string& path)
{
    const TAccess_File now = Read_Access_File(path, Access_Row_Count);
    if (now.Load.status == shown.Status && now.Rows == shown.Rows) return std::nullopt;
    std::vector<int> rows;
    for (size_t i = 0; i < std::max(now.Rows.size(), table.size()); ++i)
        if (i >= now.Rows.size() || i >= table.size() || now.Rows[i] != table[i]) rows.push_back(static_cast<int>(i) + 1);
    return rows;
}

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
