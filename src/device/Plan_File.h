// The commissioning plan's CSV file: one row per converter, read with the line of each row and written back.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "language/ULanguage.h"
#include "platform/Result.h"

// One converter of the plan, its cells as the file holds them (trimmed); mask and gateway may be empty.
struct TPlan_Row {
    int Line = 0;  // in the file, from 1; 0 for a row not read from a file
    std::string Mac, Name_Of_Station, Ip, Mask, Gateway, Configuration;
    bool operator==(const TPlan_Row&) const = default;
};

// Something wrong in the plan, on a line of its file (0: the file as a whole), in the user's language.
struct TPlan_Fault {
    int Line = 0;
    std::string Text;
    bool operator==(const TPlan_Fault&) const = default;
};
// "Line 4: " and the text, or the text alone for the file as a whole.
std::string Plan_Fault_Text(const TLang_Strings& Lang_Strings, const TPlan_Fault& fault);

struct TPlan_Read {
    std::vector<TPlan_Row> Rows;
    std::vector<TPlan_Fault> Faults;
};

// The columns in the order the plan writes them; a file may hold them in any order, mask and gateway may be
// left out. Cells are separated by ";" or ",", whichever the header line holds; a cell in double quotes may
// hold either. A byte-order mark and CR LF line ends are taken; blank lines are passed over.
inline constexpr std::string_view Plan_Columns[] = {"mac", "name_of_station", "ip", "mask", "gateway", "configuration"};
TPlan_Read Parse_Plan(const TLang_Strings& Lang_Strings, std::string_view text);
TPlan_Read Read_Plan_File(const TLang_Strings& Lang_Strings, const std::string& path);

// The header and the rows, ";" separated, CR LF line ends; a cell that holds a separator or a quote is quoted.
std::string Plan_Csv(const std::vector<TPlan_Row>& rows);
TResult<> Write_Plan_File(const std::string& path, const std::vector<TPlan_Row>& rows);

// The lines of a table as ";" separated CSV text, the same quoting: the result table's file.
std::string Csv_Text(const std::vector<std::vector<std::string>>& lines);
