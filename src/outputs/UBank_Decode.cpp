// The decoding of a configuration image into its record, its port settings and its sentence entries.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/UBank_Decode.h"

#include "common/UComon_Encoding.h"
#include "common/UComon_Text.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "outputs/UBank_Layout.h"

namespace {

// Bytes beyond the end of a short image read as zero.
uint32_t Get(const std::vector<uint8_t>& bytes, size_t at, size_t width)
{
    uint32_t v = 0;
    // The lowest address holds the least significant byte: bytes 10 27 (hex) give 0x2710, which is
    // 10000. A field cut by the image's end keeps the bytes that are there. Width must not exceed
    // 4, or the shift would reach the 32 bits of v.
    for (size_t b = 0; b < width && at + b < bytes.size(); ++b) v |= static_cast<uint32_t>(bytes[at + b]) << (8 * b);
    return v;
}

// Element steps through a field that repeats: element 2 of Profinet_IP, at 0x028 with width 1, is
// the byte at 0x02A.
uint32_t Get(const std::vector<uint8_t>& bytes, const TBank_Field& f, size_t element = 0) { return Get(bytes, f.Offset + element * f.Width, f.Width); }

std::array<uint8_t, 4> Get_Address(const std::vector<uint8_t>& bytes, const TBank_Field& f)
{
    std::array<uint8_t, 4> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(Get(bytes, f, i));
    return a;
}

std::string Get_Station_Name(const std::vector<uint8_t>& bytes)
{
    std::string name;
    // A name that fills all 16 bytes has no zero after it, so the field's count ends the loop.
    for (size_t i = 0; i < Bank_Field::Station_Name.Count; ++i) {
        const uint32_t c = Get(bytes, Bank_Field::Station_Name, i);
        // Bytes past the end of a short image read as zero and so end the name as well.
        if (c == 0) break;
        // A stored byte from 0x80 up takes two bytes in UTF-8, so the text can be longer than the
        // field: 0xE9 becomes C3 A9.
        Append_Utf8(name, c);
    }
    return name;
}

struct TPort_Fields {
    TBank_Field Baud, Parity, Stop;
};
// The row's index is the port's index in TBank_Contents::Ports, and Bank_Record_Values picks the
// ports by the same numbers. The order is not that of the offsets: RS485 1 lies before RS232 in
// the record.
const TPort_Fields Port_Fields[Bank_Port_Count] = {
    {Bank_Field::RS232_Baud, Bank_Field::RS232_Parity, Bank_Field::RS232_Stop},
    {Bank_Field::RS485_1_Baud, Bank_Field::RS485_1_Parity, Bank_Field::RS485_1_Stop},
    {Bank_Field::RS485_2_Baud, Bank_Field::RS485_2_Parity, Bank_Field::RS485_2_Stop},
};

// The record's plain fields and the members they decode into.
template <class T>
struct TMember_Field {
    // T is the member's type, so a table of these fits one getter: Get_Address for the arrays, Get
    // for the numbers.
    T TBank_Contents::*Member;
    TBank_Field Field;
};
const TMember_Field<std::array<uint8_t, 4>> Address_Fields[] = {
    {&TBank_Contents::IP, Bank_Field::Profinet_IP},
    {&TBank_Contents::Mask, Bank_Field::Profinet_Mask},
    {&TBank_Contents::Gateway, Bank_Field::Profinet_Gateway},
};
// Decode_Bank_Image walks this table, so a number gets its value only by having a row here.
const TMember_Field<uint32_t> Number_Fields[] = {
    {&TBank_Contents::Application_Port, Bank_Field::Application_Port},
    {&TBank_Contents::Port_036, Bank_Field::Port_036},
    {&TBank_Contents::Port_038, Bank_Field::Port_038},
    {&TBank_Contents::Input_Length, Bank_Field::Input_Length},
    {&TBank_Contents::Output_Length, Bank_Field::Output_Length},
    {&TBank_Contents::Table_Address, Bank_Field::Table_Address},
    {&TBank_Contents::Entry_Count, Bank_Field::Entry_Count},
    {&TBank_Contents::Enabled_Ports, Bank_Field::Enabled_Ports},
    {&TBank_Contents::Checksum, Bank_Field::Checksum},
};

// The count comes from the image itself, so it is limited twice: by the table's capacity and by
// the bytes present.
std::vector<TBank_Entry_Values> Get_Entries(const std::vector<uint8_t>& bytes, uint32_t count)
{
    std::vector<TBank_Entry_Values> entries;
    for (size_t i = 0; i < count && i < Bank_Table_Entries; ++i) {
        // The table begins where the record ends, at Bank_Image_Size.
        const size_t base = Bank_Image_Size + i * Bank_Entry_Size;
        // An entry that the image holds only in part is dropped whole, not filled up with zeros;
        // the entries after it would lie further out still.
        if (base + Bank_Entry_Size > bytes.size()) break;
        // Entry fields have offsets relative to their entry, hence the added base.
        const auto at = [&](const TBank_Field& f) { return Get(bytes, base + f.Offset, f.Width); };
        entries.push_back({at(Bank_Entry_Field::Sentence_Number), at(Bank_Entry_Field::Byte_Position), at(Bank_Entry_Field::Channel),
                           at(Bank_Entry_Field::Index)});
    }
    return entries;
}

std::string Address_Text(const std::array<uint8_t, 4>& a)
{
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
}

// Indexed by channel code, in the same order as Port_Fields.
constexpr const char* Channel_Names[] = {"RS232", "RS485 1", "RS485 2"};

}  // namespace

// Has no failure result: an empty or short image decodes to zeros, and Check_Bank_Image is what
// judges size and checksum.
TBank_Contents Decode_Bank_Image(const std::vector<uint8_t>& bytes)
{
    namespace F = Bank_Field;
    TBank_Contents c;
    c.Size = bytes.size();
    for (const auto& [member, field] : Address_Fields) c.*member = Get_Address(bytes, field);
    for (const auto& [member, field] : Number_Fields) c.*member = Get(bytes, field);
    for (size_t p = 0; p < Bank_Port_Count; ++p)
        c.Ports[p] = {Get(bytes, Port_Fields[p].Baud), Get(bytes, Port_Fields[p].Parity), Get(bytes, Port_Fields[p].Stop)};
    c.Station_Name = Get_Station_Name(bytes);
    // Sums the bytes before the checksum field, 0 to 0x7FB, and leaves out the field itself. At
    // most 2044 * 255 = 521220, so the sum cannot overflow.
    for (size_t i = 0; i < F::Checksum.Offset && i < bytes.size(); ++i) c.Checksum_Computed += bytes[i];
    // Has to follow the Number_Fields loop, which sets Entry_Count.
    c.Entries = Get_Entries(bytes, c.Entry_Count);
    return c;
}

// Gives the same names in the same order whatever the image holds; Compare_Bank_Images relies on
// this to pair two images by index.
std::vector<TBank_Value> Bank_Record_Values(const TBank_Contents& c)
{
    // The flag makes Inspect_Bank_Json write the text without quotes, so only bare decimals go
    // through here; addresses, names and hex values go through the text helper.
    const auto number = [](const char* name, uint32_t v) { return TBank_Value{name, std::to_string(v), true}; };
    const auto text = [](const char* name, std::string v) { return TBank_Value{name, std::move(v), false}; };
    const TBank_Port_Values &rs232 = c.Ports[0], &rs485_1 = c.Ports[1], &rs485_2 = c.Ports[2];
    return {
        number("RS485_1_Baud_Rate", rs485_1.Baud),
        number("RS485_1_Parity", rs485_1.Parity),
        number("RS485_1_Stop_Bits", rs485_1.Stop_Bits),
        text("PROFINET_IP_Address", Address_Text(c.IP)),
        text("PROFINET_Subnet_Mask", Address_Text(c.Mask)),
        text("PROFINET_Gateway", Address_Text(c.Gateway)),
        number("Application_Port", c.Application_Port),
        number("Port_036", c.Port_036),
        number("Port_038", c.Port_038),
        number("RS232_Baud_Rate", rs232.Baud),
        number("RS232_Parity", rs232.Parity),
        number("RS232_Stop_Bits", rs232.Stop_Bits),
        text("PROFINET_Name_Of_Station", c.Station_Name),
        number("PROFINET_Input_Length", c.Input_Length),
        number("PROFINET_Output_Length", c.Output_Length),
        text("Sentence_Table_Address", Hex_Text(c.Table_Address)),
        number("Sentence_Count", c.Entry_Count),
        number("RS485_2_Baud_Rate", rs485_2.Baud),
        number("RS485_2_Parity", rs485_2.Parity),
        number("RS485_2_Stop_Bits", rs485_2.Stop_Bits),
        text("Enabled_Ports", Hex_Text(c.Enabled_Ports)),
        text("Checksum", Hex_Text(c.Checksum)),
    };
}

std::string Bank_Sentence_Name(uint32_t number)
{
    const auto& sentences = NMEA0183_Sentences();
    // Sentence numbers start at 1, so number 1 is sentences[0]. The test for 0 comes first, as 0 -
    // 1 would wrap to a huge index.
    return number >= 1 && number <= sentences.size() ? sentences[number - 1].Sentence : "?";
}

// Codes 0 to 2 have a name; 3 and up give "?".
std::string Bank_Channel_Name(uint32_t channel) { return channel < std::size(Channel_Names) ? Channel_Names[channel] : "?"; }
