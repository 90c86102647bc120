// The soundness check of a configuration image and its listing field by field.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/UBank_Inspect.h"

#include <sstream>

#include "common/UComon_Files.h"
#include "common/UComon_Json.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "outputs/UBank_Decode.h"
#include "outputs/USaveBincc.h"

TResult<> Check_Bank_Image(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != Bank_File_Size)
        return Failure("the image holds " + std::to_string(bytes.size()) + " bytes; a configuration image holds " + std::to_string(Bank_File_Size));
    const TBank_Contents c = Decode_Bank_Image(bytes);
    if (c.Checksum_Computed != c.Checksum)
        return Failure("the stored checksum " + Hex_Text(c.Checksum) + " is not the sum of bytes 0 to 2043 (" + Hex_Text(c.Checksum_Computed) + ")");
    return {};
}

TResult<std::vector<uint8_t>> Read_Bank_File(const std::string& path)
{
    const TFile_Read read = Read_File(path, Configuration_Region_Size);
    if (read.Fault != TFile_Read::None) return Failure(read.Message);
    return std::vector<uint8_t>(read.Bytes.begin(), read.Bytes.end());
}

TResult<std::vector<uint8_t>> Read_Sound_Bank_File(const std::string& path)
{
    TResult<std::vector<uint8_t>> bytes = Read_Bank_File(path);
    if (!bytes) return bytes;
    if (TResult<> sound = Check_Bank_Image(*bytes); !sound) return Failure(path + ": " + sound.error());
    return bytes;
}

std::string Inspect_Bank_Text(const std::vector<uint8_t>& bytes)
{
    const TBank_Contents c = Decode_Bank_Image(bytes);
    std::ostringstream out;
    out << "Size: " << bytes.size() << " bytes\n";
    // The image may come from anywhere: what it holds reaches the terminal escaped.
    for (const TBank_Value& v : Bank_Record_Values(c)) out << v.Name << ": " << Printable_Text(v.Text) << "\n";
    out << "Checksum_Computed: " << Hex_Text(c.Checksum_Computed) << "\n";
    const TResult<> sound = Check_Bank_Image(bytes);
    out << "Sound: " << (sound ? std::string("yes") : "no, " + sound.error()) << "\n";
    for (const TBank_Entry_Values& e : c.Entries)
        out << "Sentence " << e.Sentence_Number << " " << Bank_Sentence_Name(e.Sentence_Number) << ": port " << Bank_Channel_Name(e.Channel)
            << ", byte offset " << e.Byte_Position << ", index " << e.Index << "\n";
    return out.str();
}

std::string Inspect_Bank_Json(const std::vector<uint8_t>& bytes)
{
    const TBank_Contents c = Decode_Bank_Image(bytes);
    std::ostringstream out;
    out << "{\"size\": " << bytes.size() << ", \"fields\": {";
    bool first = true;
    for (const TBank_Value& v : Bank_Record_Values(c)) {
        out << (first ? "" : ", ") << Json_String(v.Name) << ": " << (v.Number ? v.Text : Json_String(v.Text));
        first = false;
    }
    const TResult<> sound = Check_Bank_Image(bytes);
    out << "}, \"checksum_computed\": " << Json_String(Hex_Text(c.Checksum_Computed)) << ", \"sound\": " << (sound ? "true" : "false");
    if (!sound) out << ", \"fault\": " << Json_String(sound.error());
    out << ", \"sentences\": [";
    first = true;
    for (const TBank_Entry_Values& e : c.Entries) {
        out << (first ? "" : ", ") << "{\"number\": " << e.Sentence_Number << ", \"identifier\": " << Json_String(Bank_Sentence_Name(e.Sentence_Number))
            << ", \"port\": " << Json_String(Bank_Channel_Name(e.Channel)) << ", \"byte_offset\": " << e.Byte_Position << ", \"index\": " << e.Index
            << "}";
        first = false;
    }
    out << "]}\n";
    return out.str();
}
