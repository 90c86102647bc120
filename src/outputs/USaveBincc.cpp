// Builds bank.bin: the configuration record from the project file and the sentence table behind it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/USaveBincc.h"

#include <algorithm>
#include <initializer_list>

#include "comm/UParGen.h"
#include "comm/UParGen_Size.h"
#include "common/UComon_Encoding.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "formats/Update_Job_Format.h"
#include "nmea/UNMEA_0183_Layout.h"
#include "outputs/UBank_Layout.h"

namespace {

namespace Field = Bank_Field;
namespace Entry = Bank_Entry_Field;

constexpr uint32_t Device_Table_Address = 0x00068800;

struct TAddress_Keys {
    const char* Prefix;  // keys Prefix1 .. Prefix4
    TBank_Field Field;
    std::array<int, 4> Fallback;
};
const TAddress_Keys Address_Keys[] = {
    {"PROFINET_IP", Field::Profinet_IP, {192, 168, 0, 10}},
    {"PROFINET_SM", Field::Profinet_Mask, {255, 255, 255, 0}},
    {"PROFINET_GAT", Field::Profinet_Gateway, {192, 168, 0, 1}},
};

struct TPort_Keys {
    const char* Prefix;  // keys Prefix_BAUDRATE, Prefix_PARITY, Prefix_STOP_BITS
    int Bit;
    TBank_Field Baud, Parity, Stop;
};
const TPort_Keys Port_Keys[] = {
    {"RS232", Port_RS232, Field::RS232_Baud, Field::RS232_Parity, Field::RS232_Stop},
    {"RS485_1", Port_RS485_1, Field::RS485_1_Baud, Field::RS485_1_Parity, Field::RS485_1_Stop},
    {"RS485_2", Port_RS485_2, Field::RS485_2_Baud, Field::RS485_2_Parity, Field::RS485_2_Stop},
};

constexpr int Fallback_Baud = 4800;
const char* const Fallback_Station_Name = "devicename1";

void Put_All(TBank_Image& image, const TBank_Field& f, std::initializer_list<uint32_t> values)
{
    size_t element = 0;
    for (uint32_t v : values) image.Put(f, v, element++);
}

void Set_Defaults(TBank_Image& image)
{
    image = TBank_Image{};
    Put_All(image, Field::RS485_1_Baud, {9600});
    Put_All(image, Field::Profinet_IP, {192, 168, 2, 205});
    Put_All(image, Field::Profinet_Mask, {255, 255, 255, 0});
    Put_All(image, Field::Profinet_Gateway, {255, 255, 255, 255});
    Put_All(image, Field::Application_Port, {10000});
    Put_All(image, Field::Port_036, {10001});
    Put_All(image, Field::Port_038, {10001});
    Put_All(image, Field::RS232_Baud, {9600});
}

int Key_Int(pugi::xml_node root, const std::string& key, int fallback)
{
    std::optional<std::string> text = Xml_Child_Text(root, key.c_str());
    return text ? Int_Or_Default(*text, fallback) : fallback;
}

std::string Key_Text(pugi::xml_node root, const std::string& key, const std::string& fallback)
{
    return Xml_Child_Text(root, key.c_str()).value_or(fallback);
}

void Put_Station_Name(TBank_Image& image, const std::string& name)
{
    std::u16string units = Utf8_To_Utf16(name);
    // The last byte of the field stays zero.
    size_t n = std::min(units.size(), static_cast<size_t>(Station_Name_Max));
    for (size_t i = 0; i < n; ++i) image.Put(Field::Station_Name, units[i] & 0xFFu, i);
}

void Fill_Profinet(TBank_Image& image, pugi::xml_node root)
{
    for (const TAddress_Keys& a : Address_Keys)
        for (size_t i = 0; i < 4; ++i)
            image.Put(a.Field, static_cast<uint32_t>(Key_Int(root, a.Prefix + std::to_string(i + 1), a.Fallback[i])), i);
    if (Key_Text(root, "PROFINET_EN_GAT", "") != "1") Put_All(image, Field::Profinet_Gateway, {255, 255, 255, 255});
    Put_Station_Name(image, Key_Text(root, "PROFINET_NAME_STATION", Fallback_Station_Name));
    image.Put(Field::Input_Length, static_cast<uint32_t>(Profinet_Size(root)));
    image.Put(Field::Output_Length, 1);
}

void Fill_Ports(TBank_Image& image, pugi::xml_node root, int port_bits)
{
    for (const TPort_Keys& p : Port_Keys) {
        if (!(port_bits & p.Bit)) continue;
        const std::string prefix = p.Prefix;
        image.Put(p.Baud, static_cast<uint32_t>(Key_Int(root, prefix + "_BAUDRATE", Fallback_Baud)));
        image.Put(p.Parity, static_cast<uint32_t>(Parity_to_Index(Key_Text(root, prefix + "_PARITY", ""))));
        image.Put(p.Stop, static_cast<uint32_t>(StopBits_to_Index(Key_Text(root, prefix + "_STOP_BITS", "")) + 1));
    }
    image.Put(Field::Enabled_Ports, static_cast<uint32_t>(port_bits & (Port_RS232 | Port_RS485_1 | Port_RS485_2)));
}

// Step 3: the PROFINET and serial fields; port_bits receives the enabled ports.
const TXml_Load& Fill_From_ParGen(TBank_Image& image, const TProject_Files& files, int& port_bits)
{
    image.Put(Field::Application_Port, Device_Application_Port);
    image.Put(Field::Table_Address, Device_Table_Address);
    port_bits = 0;
    const TXml_Load& load = files.ParGen_Load;
    if (load.status != TXml_Load::Ok) return load;
    pugi::xml_node root = Xml_Root(files.ParGen);
    Fill_Profinet(image, root);
    port_bits = Image_Port_Bits(root);
    Fill_Ports(image, root, port_bits);
    return load;
}

// Step 4: the sentences the device takes.
TXml_Load Fill_Sentence_Table(TBank_Image& image, TBank_Sentence_Table& table, const TProject_Files& files, int port_bits)
{
    image.Put(Field::Entry_Count, 0);
    const TStored_Rows stored = Read_Stored_Rows(files, port_bits);
    if (stored.Access.Load.status != TXml_Load::Ok) return stored.Access.Load;
    const TSentence_Layout& layout = stored.Layout;
    const size_t count = layout.Entries.size();
    for (size_t k = 0; k < count; ++k) {
        const TLayout_Entry& e = layout.Entries[k];
        TBank_Entry& entry = table.Entries[k];
        entry.Put(Entry::Sentence_Number, static_cast<uint32_t>(e.Sentence_Number));
        entry.Put(Entry::Byte_Position, static_cast<uint32_t>(e.Byte_Position));
        entry.Put(Entry::Channel, static_cast<uint32_t>(e.Channel_Code));
        entry.Put(Entry::Index, static_cast<uint32_t>(e.Index));
    }
    image.Put(Field::Entry_Count, static_cast<uint32_t>(count));
    return stored.Access.Load;
}

void Put_Checksum(TBank_Image& image)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < Field::Checksum.Offset; ++i) sum += image.Bytes[i];
    image.Put(Field::Checksum, sum);
}

}  // namespace

TBank_Build Build_Bank_Image(const TWorkspace& Workspace) { return Build_Bank_Image(TProject_Files(Workspace)); }

TBank_Build Build_Bank_Image(const TProject_Files& files)
{
    TBank_Build r;
    TBank_Image Bank_Image;
    TBank_Sentence_Table Bank_Sentence_Table;
    Set_Defaults(Bank_Image);
    int port_bits = 0;
    r.Load = Fill_From_ParGen(Bank_Image, files, port_bits);
    if (r.Load.status == TXml_Load::Error) return r;
    r.Load = Fill_Sentence_Table(Bank_Image, Bank_Sentence_Table, files, port_bits);
    if (r.Load.status == TXml_Load::Error) return r;
    Put_Checksum(Bank_Image);
    r.Bytes.assign(Bank_Image.Bytes.begin(), Bank_Image.Bytes.end());
    for (const TBank_Entry& e : Bank_Sentence_Table.Entries) r.Bytes.insert(r.Bytes.end(), e.Bytes.begin(), e.Bytes.end());
    return r;
}

std::string Bank_Dir(const TWorkspace& Workspace) { return Join_Path(Workspace.Project_Dir, "bin"); }

std::string Bank_File_Path(const TWorkspace& Workspace) { return Join_Path(Bank_Dir(Workspace), Bank_File_Name); }

TResult<> Write_Bank_File(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return Write_File_Atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TResult<> Write_Project_Bank_File(const TWorkspace& Workspace, const std::vector<uint8_t>& bytes)
{
    Force_Dirs(Bank_Dir(Workspace));  // a failure shows in the write's own message
    return Write_Bank_File(Bank_File_Path(Workspace), bytes);
}
