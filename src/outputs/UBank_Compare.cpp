// The comparison of two configuration images, value by value, and its differences as text or JSON.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/UBank_Compare.h"

#include <algorithm>

#include "common/UComon_Json.h"
#include "common/UComon_Printable.h"
#include "outputs/UBank_Decode.h"

namespace {

// Every value compared, by name: the size, the record's fields, then each sentence entry.
std::vector<TBank_Value> Compared_Values(const std::vector<uint8_t>& bytes, size_t entries)
{
    const TBank_Contents c = Decode_Bank_Image(bytes);
    std::vector<TBank_Value> values = {{"Size", std::to_string(c.Size), true}};
    const std::vector<TBank_Value> record = Bank_Record_Values(c);
    values.insert(values.end(), record.begin(), record.end());
    for (size_t i = 0; i < entries; ++i) {
        std::string text = "none";
        if (i < c.Entries.size()) {
            const TBank_Entry_Values& e = c.Entries[i];
            text = std::to_string(e.Sentence_Number) + " " + Bank_Sentence_Name(e.Sentence_Number) + ", port " + Bank_Channel_Name(e.Channel) +
                   ", byte offset " + std::to_string(e.Byte_Position) + ", index " + std::to_string(e.Index);
        }
        values.push_back({"Sentence_" + std::to_string(i + 1), text, false});
    }
    return values;
}

}  // namespace

std::vector<TBank_Difference> Compare_Bank_Images(const std::vector<uint8_t>& configuration, const std::vector<uint8_t>& device)
{
    const size_t entries = std::max(Decode_Bank_Image(configuration).Entries.size(), Decode_Bank_Image(device).Entries.size());
    const std::vector<TBank_Value> ours = Compared_Values(configuration, entries), theirs = Compared_Values(device, entries);
    std::vector<TBank_Difference> differences;
    for (size_t i = 0; i < ours.size(); ++i)
        if (ours[i].Text != theirs[i].Text) differences.push_back({ours[i].Name, ours[i].Text, theirs[i].Text});
    return differences;
}

std::string Differences_Text(const std::vector<TBank_Difference>& differences)
{
    std::string out;
    // The device's image may hold anything: its values reach the terminal or the message box escaped.
    for (const TBank_Difference& d : differences)
        out += d.Field + ": " + Printable_Text(d.Configuration) + " / " + Printable_Text(d.Device) + "\n";
    return out;
}

std::string Differences_Json(const std::vector<TBank_Difference>& differences)
{
    std::string out = std::string("{\"equal\": ") + (differences.empty() ? "true" : "false") + ", \"differences\": [";
    for (size_t i = 0; i < differences.size(); ++i) {
        const TBank_Difference& d = differences[i];
        out += (i ? ", " : "") + std::string("{\"field\": ") + Json_String(d.Field) + ", \"configuration\": " + Json_String(d.Configuration) +
               ", \"device\": " + Json_String(d.Device) + "}";
    }
    return out + "]}\n";
}
