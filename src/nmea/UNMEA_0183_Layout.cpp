#include "nmea/UNMEA_0183_Layout.h"

#include "common/UComon_Text.h"
#include "nmea/UNMEA_0183_Catalogue.h"

namespace {

std::string Attribute_Text(pugi::xml_node row, const char* name) { return row.attribute(name).value(); }

TAccess_Row Read_Row(pugi::xml_node row)
{
    TAccess_Row r;
    r.Has_Enable = static_cast<bool>(row.attribute("Enable"));
    r.Enable = Attribute_Text(row, "Enable");
    r.Sentence = Attribute_Text(row, "Sentence");
    r.Index = Attribute_Text(row, "Index");
    r.Serial_Channel = Attribute_Text(row, "Serial_Channel");
    r.Mnemonic = Attribute_Text(row, "Mnemonic");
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

// The channel code of a stored channel text, or -1 when it is unknown or its port is not enabled.
int Channel_Code(const std::string& stored, int port_bits)
{
    const std::string text = Upper_Ascii(Trim(stored));
    for (const TChannel_Text& c : Channel_Texts)
        if (text == c.Text) return (port_bits & c.Bit) ? c.Code : -1;
    return -1;
}

bool Carries_Index(int number) { return number == Sentence_XDR || number == Sentence_PJELA; }

}  // namespace

TAccess_File Read_Access_File(const std::string& path)
{
    TAccess_File file;
    pugi::xml_document doc;
    file.Load = Load_Xml(path, doc);
    if (file.Load.status != TXml_Load::Ok) return file;
    pugi::xml_node listener = Xml_Root(doc).child("NMEA_Listener");
    if (!listener) {
        file.Load.status = TXml_Load::Error;
        file.Load.error = path + ": the root element has no NMEA_Listener element";
        return file;
    }
    for (pugi::xml_node row : listener.children())
        if (row.type() == pugi::node_element) file.Rows.push_back(Read_Row(row));
    return file;
}

TPort_Bits Read_Image_Ports(const std::string& pargen_path)
{
    TPort_Bits ports;
    pugi::xml_document doc;
    ports.Load = Load_Xml(pargen_path, doc);
    if (ports.Load.status != TXml_Load::Ok) return ports;
    ports.Bits = Image_Port_Bits(Xml_Root(doc));
    return ports;
}

int Image_Port_Bits(pugi::xml_node pargen_root)
{
    int bits = 0;
    for (const TPort_Enable& p : Port_Enables)
        if (Xml_Child_Text(pargen_root, p.Element) == "1") bits |= p.Bit;
    return bits;
}

TSentence_Layout Compute_Sentence_Layout(const std::vector<TAccess_Row>& rows, int port_bits)
{
    TSentence_Layout layout;
    for (size_t i = 0; i < rows.size() && layout.Entries.size() < size_t(Stored_Sentence_Entries); ++i) {
        const TAccess_Row& row = rows[i];
        if (!row.Has_Enable || row.Enable != "Y") continue;
        const int number = Find_Sentence(Upper_Ascii(Trim(row.Sentence)));
        const int channel = Channel_Code(row.Serial_Channel, port_bits);
        if (number < 1 || channel < 0 || !NMEA0183_Sentences()[number - 1].Supported) continue;
        const std::string index_text = Carries_Index(number) ? Trim(row.Index) : "0";
        layout.Entries.push_back({static_cast<int>(i), number, layout.Total_Bytes, channel, Int_Or_Default(index_text, 0)});
        layout.Total_Bytes += NMEA0183_Sentences()[number - 1].Size;
    }
    return layout;
}

TProject_Layout Read_Project_Layout(const TWorkspace& ws)
{
    TProject_Layout project;
    const TPort_Bits ports = Read_Image_Ports(ws.File_ParGen);
    if (ports.Load.status == TXml_Load::Error) {
        project.Error = ports.Load.error;
        return project;
    }
    project.Access = Read_Access_File(ws.File_NMEA_Access);
    if (project.Access.Load.status == TXml_Load::Error) {
        project.Error = project.Access.Load.error;
        return project;
    }
    project.Layout = Compute_Sentence_Layout(project.Access.Rows, ports.Bits);
    return project;
}
