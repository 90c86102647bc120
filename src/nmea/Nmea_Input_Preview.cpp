// The PROFINET input preview: the stored rows' byte ranges, their fields, the rows without bytes and why.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Input_Preview.h"

#include <algorithm>
#include <map>

#include "comm/UParGen_Size.h"
#include "common/UComon_Text.h"
#include "nmea/Nmea_Field_Sources.h"
#include "nmea/Nmea_Framer.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Layout.h"

namespace {

constexpr const char* Reason_Words[] = {"", "no_pargen", "port_disabled", "not_offered", "row_limit"};

// "[decimal]" of "hour [decimal]": the last bracketed part of a description.
std::string Kind_Of(const std::string& description)
{
    const size_t open = description.rfind('[');
    return open == std::string::npos ? std::string() : description.substr(open);
}

TNo_Bytes_Reason Reason_Of(const TAccess_Row& row, bool has_pargen, int port_bits)
{
    const int number = Find_Sentence(Upper_Ascii(Trim_View(row.Sentence)));
    if (number < 1 || !NMEA0183_Sentences()[number - 1].Supported) return TNo_Bytes_Reason::Not_Offered;
    if (!has_pargen) return TNo_Bytes_Reason::No_ParGen;
    if (Channel_Code(row.Serial_Channel, port_bits) < 0) return TNo_Bytes_Reason::Port_Disabled;
    return TNo_Bytes_Reason::Row_Limit;
}

void Add_Fields(TInput_Preview& preview, int row, const TLayout_Entry& entry, const std::optional<std::string>& last)
{
    const TNMEA0183_Sentence& sentence = NMEA0183_Sentences()[entry.Sentence_Number - 1];
    const std::vector<TFieldSentence>& fields = NMEA0183_Map()[entry.Sentence_Number - 1].Fields;
    int at = entry.Byte_Position;
    for (size_t k = 0; k < fields.size(); ++k) {
        TPreview_Field f;
        f.Row = row;
        f.First_Byte = at;
        f.Last_Byte = at + fields[k].Dimension - 1;
        f.Sentence = sentence.Sentence;
        f.Field = fields[k].Field;
        f.Kind = Kind_Of(fields[k].Field);
        const int source = Field_Source(entry.Sentence_Number, static_cast<int>(k));
        f.Source = source == 0 ? TRaw_Source::Unknown_Field : last ? TRaw_Source::Received : TRaw_Source::Not_Received;
        if (f.Source == TRaw_Source::Received) f.Raw = std::string(Nmea_Field(*last, source - 1));
        preview.Fields.push_back(std::move(f));
        at += fields[k].Dimension;
    }
    const int end = entry.Byte_Position + sentence.Size;
    if (at < end) {
        TPreview_Field unused;
        unused.Row = row;
        unused.First_Byte = at;
        unused.Last_Byte = end - 1;
        unused.Sentence = sentence.Sentence;
        unused.Unused = true;
        unused.Source = TRaw_Source::Unknown_Field;
        preview.Fields.push_back(std::move(unused));
    }
}

// Marks the fields past the data size and those that share a byte with another.
void Mark_Fields(TInput_Preview& preview)
{
    std::map<int, int> claims;
    for (const TPreview_Field& f : preview.Fields)
        if (!f.Unused)
            for (int b = f.First_Byte; b <= f.Last_Byte; ++b) ++claims[b];
    for (TPreview_Field& f : preview.Fields) {
        f.Past_Data_Size = f.Last_Byte >= preview.Data_Size;
        for (int b = f.First_Byte; b <= f.Last_Byte && !f.Overlap; ++b) f.Overlap = claims[b] > 1;
    }
}

}  // namespace

const char* No_Bytes_Word(TNo_Bytes_Reason reason) { return Reason_Words[static_cast<int>(reason)]; }

TInput_Preview Build_Input_Preview(const TProject_Files& files, const TLast_Fields& last_fields)
{
    TInput_Preview preview;
    for (const TXml_Load* load : {&files.ParGen_Load, &files.Access_Load})
        if (load->status == TXml_Load::Error) {
            preview.Error = load->error;
            return preview;
        }
    preview.Has_ParGen = files.ParGen_Load.status == TXml_Load::Ok;
    preview.Data_Size = preview.Has_ParGen ? Profinet_Size(Xml_Root(files.ParGen)) : 0;
    const int port_bits = Image_Port_Bits(files);
    const TAccess_File access = Read_Access_File(files, SIZE_MAX);
    if (access.Load.status == TXml_Load::Error) {
        preview.Error = access.Load.error;
        return preview;
    }
    const TSentence_Layout layout = Compute_Sentence_Layout(access.Rows, port_bits);
    preview.Used_Bytes = layout.Total_Bytes;
    size_t next = 0;
    for (size_t i = 0; i < access.Rows.size(); ++i) {
        const TAccess_Row& row = access.Rows[i];
        if (!row.Has_Enable || row.Enable != "Y") continue;
        TPreview_Row shown{static_cast<int>(i), row.Sentence, row.Serial_Channel};
        if (next < layout.Entries.size() && layout.Entries[next].Row == static_cast<int>(i)) {
            const TLayout_Entry& e = layout.Entries[next++];
            shown.First_Byte = e.Byte_Position;
            shown.Last_Byte = e.Byte_Position + NMEA0183_Sentences()[e.Sentence_Number - 1].Size - 1;
            Add_Fields(preview, static_cast<int>(preview.Rows.size()), e, last_fields(e.Sentence_Number, e.Channel_Code));
        } else {
            shown.Reason = Reason_Of(row, preview.Has_ParGen, port_bits);
        }
        preview.Rows.push_back(std::move(shown));
    }
    Mark_Fields(preview);
    return preview;
}
