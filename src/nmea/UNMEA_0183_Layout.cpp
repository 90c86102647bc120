// The reading of the access file and the image ports, and the layout of the sentences the device stores.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/UComon_Text.h"
#include "nmea/UNMEA_0183_Catalogue.h"

namespace {

// One walk over the row's attributes, the first of each name counting, as a lookup by name would find it.
TAccess_Row Read_Row(pugi::xml_node row)
{
    TAccess_Row r;
    unsigned seen = 0;
    for (pugi::xml_attribute a : row.attributes())
        for (unsigned k = 0; k < std::size(Access_Row_Attributes); ++k)
            if (!(seen & (1u << k)) && std::strcmp(a.name(), Access_Row_Attributes[k].Name) == 0) {
                seen |= 1u << k;
                r.*Access_Row_Attributes[k].Text = a.value();
                break;
            }
    r.Has_Enable = (seen & 1u) != 0;
    return r;
}

struct TPort_Enable {
    const char* Element;
    int Bit;
};
constexpr TPort_Enable Port_Enables[] = {
    {"RS232_ENABLE", Port_RS232},
    {"RS485_1_ENABLE", Port_RS485_1},
    {"RS485_2_ENABLE", Port_RS485_2},
};

struct TChannel_Text {
    const char* Text;  // trimmed and upper-cased, as the image compares it
    int Bit;
    int Code;
};
constexpr TChannel_Text Channel_Texts[] = {
    {"RS232", Port_RS232, 0},
    {"RS485 1", Port_RS485_1, 1},
    {"RS485 / RS422", Port_RS485_1, 1},
    {"RS485 2", Port_RS485_2, 2},
};


// Reads the rows of a loaded access file in document order, each converted only when reached, while take(row)
// says to go on; room is made beforehand for at most reserve_up_to of them.
template <class TTake>
TAccess_File Walk_Rows(const TXml_Load& load, const pugi::xml_document& doc, const std::string& path, size_t reserve_up_to,
                       TTake take)
{
    TAccess_File file;
    file.Load = load;
    if (file.Load.status != TXml_Load::Ok) return file;
    pugi::xml_node listener = Xml_Root(doc).child("NMEA_Listener");
    if (!listener) {
        file.Load.status = TXml_Load::Error;
        file.Load.error = path + ": the root element has no NMEA_Listener element";
        return file;
    }
    size_t children = 0;
    for (pugi::xml_node row = listener.first_child(); row && children < reserve_up_to; row = row.next_sibling()) ++children;
    file.Rows.reserve(children);
    for (pugi::xml_node row : listener.children()) {
        if (row.type() != pugi::node_element) continue;
        file.Rows.push_back(Read_Row(row));
        if (!take(file.Rows.back(), static_cast<int>(file.Rows.size()) - 1)) break;
    }
    return file;
}

TAccess_File Walk_Access_Rows(const TXml_Load& load, const pugi::xml_document& doc, const std::string& path, size_t max_rows)
{
    if (max_rows == 0) return Walk_Rows(load, doc, path, 1, [](const TAccess_Row&, int) { return false; });
    return Walk_Rows(load, doc, path, max_rows, [max_rows](const TAccess_Row&, int i) { return static_cast<size_t>(i) + 1 < max_rows; });
}

}  // namespace

int Channel_Code(const std::string& stored, int port_bits)
{
    const std::string text = Upper_Ascii(Trim_View(stored));
    for (const TChannel_Text& c : Channel_Texts)
        if (text == c.Text) return (port_bits & c.Bit) ? c.Code : -1;
    return -1;
}

TAccess_File Read_Access_File(const std::string& path, size_t max_rows)
{
    pugi::xml_document doc;
    const TXml_Load load = Load_Xml(path, doc);
    return Walk_Access_Rows(load, doc, path, max_rows);
}

TAccess_File Read_Access_File(const TProject_Files& files, size_t max_rows)
{
    return Walk_Access_Rows(files.Access_Load, files.Access, files.Access_Path, max_rows);
}

int Image_Port_Bits(const TProject_Files& files)
{
    return files.ParGen_Load.status == TXml_Load::Ok ? Image_Port_Bits(Xml_Root(files.ParGen)) : 0;
}

int Image_Port_Bits(pugi::xml_node pargen_root)
{
    int bits = 0;
    for (const TPort_Enable& p : Port_Enables)
        if (Xml_Child_Text(pargen_root, p.Element) == "1") bits |= p.Bit;
    return bits;
}

namespace {

// Adds row i when the device takes it; false once its sentence table is full.
bool Add_To_Layout(TSentence_Layout& layout, const TAccess_Row& row, int i, int port_bits)
{
    if (row.Has_Enable && row.Enable == "Y") {
        const int number = Find_Sentence(Upper_Ascii(Trim_View(row.Sentence)));
        const int channel = Channel_Code(row.Serial_Channel, port_bits);
        if (number >= 1 && channel >= 0 && NMEA0183_Sentences()[number - 1].Supported) {
            const std::string_view index_text = Carries_Index(number) ? Trim_View(row.Index) : "0";
            layout.Entries.push_back({i, number, layout.Total_Bytes, channel, Int_Or_Default(index_text, 0)});
            layout.Total_Bytes += NMEA0183_Sentences()[number - 1].Size;
        }
    }
    return layout.Entries.size() < size_t(Stored_Sentence_Entries);
}

}  // namespace

TSentence_Layout Compute_Sentence_Layout(const std::vector<TAccess_Row>& rows, int port_bits)
{
    TSentence_Layout layout;
    layout.Entries.reserve(std::min(rows.size(), static_cast<size_t>(Stored_Sentence_Entries)));
    for (size_t i = 0; i < rows.size(); ++i)
        if (!Add_To_Layout(layout, rows[i], static_cast<int>(i), port_bits)) break;
    return layout;
}

TStored_Rows Read_Stored_Rows(const TProject_Files& files, int port_bits)
{
    TStored_Rows stored;
    stored.Access = Walk_Rows(files.Access_Load, files.Access, files.Access_Path, Stored_Sentence_Entries,
                              [&](const TAccess_Row& row, int i) { return Add_To_Layout(stored.Layout, row, i, port_bits); });
    return stored;
}

TProject_Layout Read_Project_Layout(const TProject_Files& files)
{
    TProject_Layout project;
    if (files.ParGen_Load.status == TXml_Load::Error) {
        project.Error = files.ParGen_Load.error;
        return project;
    }
    TStored_Rows stored = Read_Stored_Rows(files, Image_Port_Bits(files));
    if (stored.Access.Load.status == TXml_Load::Error) {
        project.Error = stored.Access.Load.error;
        return project;
    }
    project.Access = std::move(stored.Access);
    project.Layout = std::move(stored.Layout);
    return project;
}

TProject_Layout Read_Project_Layout(const TWorkspace& ws) { return Read_Project_Layout(TProject_Files(ws)); }
