#include "outputs/UBank_Inspect.h"

#include <sstream>

#include "common/UComon_Encoding.h"
#include "common/UComon_Text.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "outputs/UBank_Layout.h"

namespace {

enum class TShow { Number, Hex, Address, Text };

struct TNamed_Field {
    const char* Name;
    TBank_Field Field;
    TShow Show = TShow::Number;
};
const TNamed_Field Named_Fields[] = {
    {"RS485_1_Baud_Rate", Bank_Field::RS485_1_Baud},
    {"RS485_1_Parity", Bank_Field::RS485_1_Parity},
    {"RS485_1_Stop_Bits", Bank_Field::RS485_1_Stop},
    {"PROFINET_IP_Address", Bank_Field::Profinet_IP, TShow::Address},
    {"PROFINET_Subnet_Mask", Bank_Field::Profinet_Mask, TShow::Address},
    {"PROFINET_Gateway", Bank_Field::Profinet_Gateway, TShow::Address},
    {"Application_Port", Bank_Field::Application_Port},
    {"Port_036", Bank_Field::Port_036},
    {"Port_038", Bank_Field::Port_038},
    {"RS232_Baud_Rate", Bank_Field::RS232_Baud},
    {"RS232_Parity", Bank_Field::RS232_Parity},
    {"RS232_Stop_Bits", Bank_Field::RS232_Stop},
    {"PROFINET_Name_Of_Station", Bank_Field::Station_Name, TShow::Text},
    {"PROFINET_Input_Length", Bank_Field::Input_Length},
    {"PROFINET_Output_Length", Bank_Field::Output_Length},
    {"Sentence_Table_Address", Bank_Field::Table_Address, TShow::Hex},
    {"Sentence_Count", Bank_Field::Entry_Count},
    {"RS485_2_Baud_Rate", Bank_Field::RS485_2_Baud},
    {"RS485_2_Parity", Bank_Field::RS485_2_Parity},
    {"RS485_2_Stop_Bits", Bank_Field::RS485_2_Stop},
    {"Enabled_Ports", Bank_Field::Enabled_Ports, TShow::Hex},
    {"Checksum", Bank_Field::Checksum, TShow::Hex},
};

constexpr const char* Channel_Names[] = {"RS232", "RS485 1", "RS485 2"};

uint32_t Get(const std::vector<uint8_t>& bytes, size_t at, size_t width)
{
    uint32_t v = 0;
    for (size_t b = 0; b < width && at + b < bytes.size(); ++b) v |= static_cast<uint32_t>(bytes[at + b]) << (8 * b);
    return v;
}

uint32_t Checksum_Of(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < Bank_Field::Checksum.Offset && i < bytes.size(); ++i) sum += bytes[i];
    return sum;
}

// The field's value as text; numbers stay bare so the JSON form can take them as they are.
std::string Value_Text(const std::vector<uint8_t>& bytes, const TNamed_Field& f)
{
    const size_t at = f.Field.Offset;
    switch (f.Show) {
    case TShow::Number: return std::to_string(Get(bytes, at, f.Field.Width));
    case TShow::Hex: return Hex_Text(Get(bytes, at, f.Field.Width));
    case TShow::Address: {
        std::string a;
        for (size_t i = 0; i < f.Field.Count; ++i) a += (i ? "." : "") + std::to_string(Get(bytes, at + i, 1));
        return a;
    }
    case TShow::Text: {
        std::string t;
        for (size_t i = 0; i < f.Field.Count && at + i < bytes.size() && bytes[at + i] != 0; ++i) t += static_cast<char>(bytes[at + i]);
        return t;
    }
    }
    return "";
}

// A text field as the console shows it: each byte is a character's low 8 bits, so it reads as Latin-1.
std::string Shown_Text(const std::string& value, TShow show)
{
    if (show != TShow::Text) return value;
    std::string utf8;
    for (unsigned char c : value) Append_Utf8(utf8, c);
    return utf8;
}

struct TEntry_View {
    uint32_t Number, Position, Channel, Index;
    std::string Identifier, Channel_Name;
};

std::vector<TEntry_View> Entries(const std::vector<uint8_t>& bytes)
{
    std::vector<TEntry_View> r;
    const uint32_t count = Get(bytes, Bank_Field::Entry_Count.Offset, 4);
    const auto& sentences = NMEA0183_Sentences();
    for (size_t i = 0; i < count && i < Bank_Table_Entries; ++i) {
        const size_t base = Bank_Image_Size + i * Bank_Entry_Size;
        if (base + Bank_Entry_Size > bytes.size()) break;
        TEntry_View e{Get(bytes, base + Bank_Entry_Field::Sentence_Number.Offset, 2), Get(bytes, base + Bank_Entry_Field::Byte_Position.Offset, 2),
                      Get(bytes, base + Bank_Entry_Field::Channel.Offset, 1), Get(bytes, base + Bank_Entry_Field::Index.Offset, 1), "?", "?"};
        if (e.Number >= 1 && e.Number <= sentences.size()) e.Identifier = sentences[e.Number - 1].Sentence;
        if (e.Channel < std::size(Channel_Names)) e.Channel_Name = Channel_Names[e.Channel];
        r.push_back(e);
    }
    return r;
}

std::string Json_String(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') out += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20 || c >= 0x7F) {
            static const char* digits = "0123456789abcdef";
            out += std::string("\\u00") + digits[c >> 4] + digits[c & 15];
        } else out += static_cast<char>(c);
    }
    return out + "\"";
}

}  // namespace

std::optional<std::string> Bank_Image_Fault(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != Bank_File_Size)
        return "the image holds " + std::to_string(bytes.size()) + " bytes; a configuration image holds " + std::to_string(Bank_File_Size);
    const uint32_t sum = Checksum_Of(bytes), stored = Get(bytes, Bank_Field::Checksum.Offset, 4);
    if (sum != stored) return "the stored checksum " + Hex_Text(stored) + " is not the sum of bytes 0 to 2043 (" + Hex_Text(sum) + ")";
    return std::nullopt;
}

std::string Inspect_Bank_Text(const std::vector<uint8_t>& bytes)
{
    std::ostringstream out;
    out << "Size: " << bytes.size() << " bytes\n";
    for (const TNamed_Field& f : Named_Fields) out << f.Name << ": " << Shown_Text(Value_Text(bytes, f), f.Show) << "\n";
    out << "Checksum_Computed: " << Hex_Text(Checksum_Of(bytes)) << "\n";
    const std::optional<std::string> fault = Bank_Image_Fault(bytes);
    out << "Sound: " << (fault ? "no, " + *fault : std::string("yes")) << "\n";
    for (const TEntry_View& e : Entries(bytes))
        out << "Sentence " << e.Number << " " << e.Identifier << ": port " << e.Channel_Name << ", byte offset " << e.Position << ", index "
            << e.Index << "\n";
    return out.str();
}

std::string Inspect_Bank_Json(const std::vector<uint8_t>& bytes)
{
    std::ostringstream out;
    out << "{\"size\": " << bytes.size() << ", \"fields\": {";
    bool first = true;
    for (const TNamed_Field& f : Named_Fields) {
        const bool number = f.Show == TShow::Number;
        out << (first ? "" : ", ") << Json_String(f.Name) << ": " << (number ? Value_Text(bytes, f) : Json_String(Value_Text(bytes, f)));
        first = false;
    }
    const std::optional<std::string> fault = Bank_Image_Fault(bytes);
    out << "}, \"checksum_computed\": " << Json_String(Hex_Text(Checksum_Of(bytes))) << ", \"sound\": " << (fault ? "false" : "true");
    if (fault) out << ", \"fault\": " << Json_String(*fault);
    out << ", \"sentences\": [";
    first = true;
    for (const TEntry_View& e : Entries(bytes)) {
        out << (first ? "" : ", ") << "{\"number\": " << e.Number << ", \"identifier\": " << Json_String(e.Identifier)
            << ", \"port\": " << Json_String(e.Channel_Name) << ", \"byte_offset\": " << e.Position << ", \"index\": " << e.Index << "}";
        first = false;
    }
    out << "]}\n";
    return out.str();
}
