// The commissioning plan's CSV file: reading with line numbers, and writing back.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Plan_File.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/UComon_Case.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "device/Plan_Texts.h"

namespace {

// The cells of one line; nullopt when a quote is left open.
std::optional<std::vector<std::string>> Split_Cells(std::string_view line, char separator)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    for (std::string& cell : cells) cell = Trim(cell);
    return cells;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

using TColumn_Cells = std::array<std::string TPlan_Row::*, std::size(Plan_Columns)>;
constexpr TColumn_Cells Column_Fields = {&TPlan_Row::Mac, &TPlan_Row::Name_Of_Station, &TPlan_Row::Ip,
                                         &TPlan_Row::Mask, &TPlan_Row::Gateway, &TPlan_Row::Configuration};
// Mask and gateway may be left out of the file.
constexpr bool Column_Required[] = {true, true, true, false, false, true};

// Each header cell's field; faults for unknown, doubled and missing columns.
std::vector<std::string TPlan_Row::*> Header_Fields(const TLang_Strings& L, const std::vector<std::string>& header,
                                                    std::vector<TPlan_Fault>& faults)
{
    std::vector<std::string TPlan_Row::*> fields;
    for (const std::string& cell : header) {
        const auto it = std::find(std::begin(Plan_Columns), std::end(Plan_Columns), Lower_Text(cell));
        if (it == std::end(Plan_Columns) || std::find(fields.begin(), fields.end(), Column_Fields[static_cast<size_t>(it - std::begin(Plan_Columns))]) != fields.end()) {
            faults.push_back({1, L[Txt_Plan_Unknown_Column] + cell});
            fields.push_back(nullptr);
            continue;
        }
        fields.push_back(Column_Fields[static_cast<size_t>(it - std::begin(Plan_Columns))]);
    }
    for (size_t c = 0; c < Column_Fields.size(); ++c)
        if (Column_Required[c] && std::find(fields.begin(), fields.end(), Column_Fields[c]) == fields.end())
            faults.push_back({1, L[Txt_Plan_Missing_Column] + std::string(Plan_Columns[c])});
    return fields;
}

std::string Quoted_Cell(const std::string& cell)
{
    if (cell.find_first_of(";,\"\r\n") == std::string::npos) return cell;
    std::string r = "\"";
    for (const char c : cell) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

}  // namespace

std::string Plan_Fault_Text(const TLang_Strings& Lang_Strings, const TPlan_Fault& fault)
{
    if (fault.Line == 0) return fault.Text;
    return Lang_Strings[Txt_Plan_Line] + std::to_string(fault.Line) + Lang_Strings[Txt_Plan_Line_After] + fault.Text;
}

TPlan_Read Parse_Plan(const TLang_Strings& L, std::string_view text)
{
    TPlan_Read r;
    const std::vector<std::string_view> lines = Lines(text);
    size_t first = 0;
    while (first < lines.size() && Trim(lines[first]).empty()) ++first;
    if (first == lines.size()) {
        r.Faults.push_back({0, L[Txt_Plan_No_Header]});
        return r;
    }
    const char separator = lines[first].find(';') != std::string_view::npos ? ';' : ',';
    const int header_line = static_cast<int>(first) + 1;
    const std::optional<std::vector<std::string>> header = Split_Cells(lines[first], separator);
    std::vector<TPlan_Fault> header_faults;
    const std::vector<std::string TPlan_Row::*> fields = header ? Header_Fields(L, *header, header_faults) : std::vector<std::string TPlan_Row::*>{};
    for (TPlan_Fault& f : header_faults) r.Faults.push_back({header_line, f.Text});
    if (!header || !r.Faults.empty()) {
        if (!header) r.Faults.push_back({header_line, L[Txt_Plan_No_Header]});
        return r;
    }
    for (size_t i = first + 1; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        const int line = static_cast<int>(i) + 1;
        const std::optional<std::vector<std::string>> cells = Split_Cells(lines[i], separator);
        if (!cells || cells->size() != fields.size()) {
            r.Faults.push_back({line, L[Txt_Plan_Cell_Count]});
            continue;
        }
        TPlan_Row row;
        row.Line = line;
        for (size_t c = 0; c < fields.size(); ++c) row.*fields[c] = (*cells)[c];
        r.Rows.push_back(row);
    }
    return r;
}

TPlan_Read Read_Plan_File(const TLang_Strings& Lang_Strings, const std::string& path)
{
    const std::optional<std::string> text = Read_File(path);
    if (!text) return {{}, {{0, Lang_Strings[Txt_Plan_Unreadable] + path}}};
    return Parse_Plan(Lang_Strings, *text);
}

std::string Csv_Text(const std::vector<std::vector<std::string>>& lines)
{
    std::string text;
    for (const std::vector<std::string>& cells : lines) {
        for (size_t c = 0; c < cells.size(); ++c) text += (c ? ";" : "") + Quoted_Cell(cells[c]);
        text += "\r\n";
    }
    return text;
}

std::string Plan_Csv(const std::vector<TPlan_Row>& rows)
{
    std::vector<std::vector<std::string>> lines{std::vector<std::string>(std::begin(Plan_Columns), std::end(Plan_Columns))};
    for (const TPlan_Row& row : rows) {
        std::vector<std::string> cells;
        for (std::string TPlan_Row::* field : Column_Fields) cells.push_back(row.*field);
        lines.push_back(cells);
    }
    return Csv_Text(lines);
}

TResult<> Write_Plan_File(const std::string& path, const std::vector<TPlan_Row>& rows) { return Write_File_Atomic(path, Plan_Csv(rows)); }
