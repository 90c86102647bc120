// The preview command: what the PLC will see in the PROFINET input data, with the raw text a log last gave.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Line.h"
#include "common/UComon_Json.h"
#include "common/UComon_Printable.h"
#include "nmea/Nmea_Input_Preview.h"

namespace {

// The fields of the last sound line of number on channel (any channel when the log's port is not known).
TLast_Fields Last_Fields_Of(const TLine_Monitor* line, int line_channel)
{
    return [=](int number, int channel) -> std::optional<std::string> {
        if (!line || (line_channel >= 0 && line_channel != channel)) return std::nullopt;
        const TSentence_Stats* last = nullptr;
        for (const TSentence_Stats& s : line->Statistics().Sentences())
            if (s.Number == number && s.Count > 0 && (!last || s.Last_Ms > last->Last_Ms)) last = &s;
        if (!last) return std::nullopt;
        return last->Last_Fields;
    };
}

std::string Raw_Json(const TPreview_Field& f) { return f.Source == TRaw_Source::Received ? Json_String(f.Raw) : "null"; }

void Print_Json(const TInput_Preview& p)
{
    std::cout << "{\"has_pargen\":" << (p.Has_ParGen ? "true" : "false") << ",\"data_size\":" << p.Data_Size
              << ",\"used_bytes\":" << p.Used_Bytes << ",\"fields\":[";
    for (size_t i = 0; i < p.Fields.size(); ++i) {
        const TPreview_Field& f = p.Fields[i];
        std::cout << (i ? "," : "") << "{\"first_byte\":" << f.First_Byte << ",\"last_byte\":" << f.Last_Byte
                  << ",\"sentence\":" << Json_String(f.Sentence) << ",\"field\":" << (f.Unused ? "null" : Json_String(f.Field))
                  << ",\"raw\":" << Raw_Json(f) << "}";
    }
    std::cout << "],\"rows\":[";
    for (size_t i = 0; i < p.Rows.size(); ++i) {
        const TPreview_Row& r = p.Rows[i];
        const bool none = r.Reason == TNo_Bytes_Reason::None;
        std::cout << (i ? "," : "") << "{\"row\":" << r.Row + 1 << ",\"sentence\":" << Json_String(r.Sentence)
                  << ",\"no_bytes_reason\":" << (none ? "null" : "\"" + std::string(No_Bytes_Word(r.Reason)) + "\"") << "}";
    }
    std::cout << "]}\n";
}

std::string Raw_Text(const TPreview_Field& f)
{
    switch (f.Source) {
    case TRaw_Source::Received: return "\"" + Printable_Text(f.Raw) + "\"";
    case TRaw_Source::Not_Received: return "(not received)";
    case TRaw_Source::Unknown_Field: return f.Unused ? "" : "(field position not known)";
    }
    return "";
}

void Print_Text(const TInput_Preview& p)
{
    std::cout << "bytes\tsentence\tfield\traw\tnote\n";
    for (const TPreview_Field& f : p.Fields) {
        std::string note = f.Past_Data_Size ? "past the data size" : "";
        if (f.Overlap) note += std::string(note.empty() ? "" : ", ") + "shares bytes with another field";
        std::cout << f.First_Byte << "-" << f.Last_Byte << "\t" << f.Sentence << "\t" << (f.Unused ? "(unused)" : f.Field)
                  << "\t" << Raw_Text(f) << "\t" << note << "\n";
    }
    std::cout << "data size " << p.Data_Size << " bytes, the sentences take " << p.Used_Bytes << "\n";
    for (const TPreview_Row& r : p.Rows)
        if (r.Reason != TNo_Bytes_Reason::None)
            std::cout << "row " << r.Row + 1 << " " << Printable_Text(r.Sentence) << " on " << Printable_Text(r.Channel)
                      << ": no bytes (" << No_Bytes_Word(r.Reason) << ")\n";
}

int Run_Preview(TCli_Context& context)
{
    TCli_Line_Options o;
    if (std::optional<int> usage = Read_Line_Options("preview", context.Args, {"--file", "--as", "--json"}, o)) return *usage;
    std::optional<TLine_Monitor> line;
    int channel = -1;
    if (!o.File.empty()) {
        line.emplace(o.File, Port_Code(o.As));
        std::atomic<bool> stop = false;
        const std::optional<TCli_Line_Result> played = Play_Log_File(o, *line, stop);
        if (!played) return Exit_Failure;
        channel = played->Channel;
    }
    const TInput_Preview preview = Build_Input_Preview(TProject_Files(context.Workspace), Last_Fields_Of(line ? &*line : nullptr, channel));
    if (preview.Error) return Cli_Failure("preview: " + *preview.Error);
    if (!preview.Has_ParGen) std::cerr << "preview: " << context.Lang_Strings[897] << "\n";
    if (o.Json) Print_Json(preview);
    else Print_Text(preview);
    return Cli_Printed("preview");
}

const TCli_Registrar Register_Preview({
    "preview",
    "[--file LOG [--as PORT]] [--json]",
    "show what the PLC will see: each field's bytes in the PROFINET input data, with the raw text a log last gave",
    Run_Preview,
    true,
});

}  // namespace
