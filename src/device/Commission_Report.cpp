// The commissioning run's result table as CSV, JSON and aligned text.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Commission_Report.h"

#include <cstdio>

#include "common/UComon_Encoding.h"
#include "common/UComon_Json.h"
#include "dcp/Dcp_Device_Text.h"
#include "device/Plan_File.h"
#include "device/Plan_Texts.h"

namespace {

// The JSON keys of the columns, in their order.
constexpr const char* Json_Keys[] = {"mac", "name_of_station", "ip", "found", "assigned", "updated", "verified", "seconds", "failure"};

std::string Seconds_Text(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

std::vector<std::vector<std::string>> Result_Lines(const TLang_Strings& L, const TCommission& run)
{
    std::vector<std::vector<std::string>> lines{{"mac", "name_of_station", "ip"}};
    for (int c = 0; c < 6; ++c) lines[0].push_back(L[Txt_Result_Columns_First + c]);
    const std::vector<TRow_Progress> rows = run.Rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const TPlan_Target& t = run.Targets()[r];
        const TRow_Progress& p = rows[r];
        lines.push_back({Mac_Text(t.Mac), t.Name_Of_Station, IPv4_Text(t.Ip.Address), Step_Text(L, p.Found ? TStep::Done : TStep::Failed),
                         Step_Text(L, p.Assigned), Step_Text(L, p.Updated), Step_Text(L, p.Verified), Seconds_Text(p.Seconds),
                         p.State == TRow_State::Done ? "" : (p.Failure.empty() ? State_Text(L, p.State) : p.Failure)});
    }
    for (const TDcp_Device& d : run.Not_In_Plan())
        lines.push_back({Mac_Text(d.Mac), Printable_Dcp_Text(d.Name_Of_Station), d.Ip ? IPv4_Text(d.Ip->Address) : "", Step_Text(L, TStep::Done), "-", "-", "-",
                         "", L[Txt_Not_In_Plan]});
    return lines;
}

std::string Result_Csv(const TLang_Strings& L, const TCommission& run) { return Csv_Text(Result_Lines(L, run)); }

std::string Result_Json(const TLang_Strings& L, const TCommission& run)
{
    const std::vector<std::vector<std::string>> lines = Result_Lines(L, run);
    std::string json = "[";
    for (size_t i = 1; i < lines.size(); ++i) {
        json += i > 1 ? ",\n {" : "{";
        for (size_t c = 0; c < lines[i].size(); ++c) json += (c ? "," : "") + Json_String(Json_Keys[c]) + ":" + Json_String(lines[i][c]);
        json += "}";
    }
    return json + "]\n";
}

std::string Result_Table(const TLang_Strings& L, const TCommission& run)
{
    const std::vector<std::vector<std::string>> lines = Result_Lines(L, run);
    std::vector<size_t> widths(lines[0].size());
    for (const auto& line : lines)
        for (size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], Utf8_To_Utf16(line[c]).size());
    std::string text;
    for (const auto& line : lines) {
        std::string out;
        for (size_t c = 0; c < line.size(); ++c) {
            out += line[c];
            if (c + 1 < line.size()) out += std::string(widths[c] - Utf8_To_Utf16(line[c]).size() + 2, ' ');
        }
        text += out + "\n";
    }
    return text;
}
