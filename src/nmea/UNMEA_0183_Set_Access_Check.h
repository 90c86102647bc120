// The checks of the sentence access table before it is saved.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Grid.h"
#include "common/UComon_Project_Files.h"
#include "language/ULanguage.h"
#include "nmea/UNMEA_0183_Layout.h"

// Why the table may not be saved: the row and cell to show, the text that follows "row <n>", and for a
// duplicate the other row's number after it.
struct TAccess_Refusal {
    int Row;
    int Col;
    int Text_Index;
    std::optional<int> Other_Row;
};

// Checks every enabled row of the table (sentence, Index, serial channel against the enabled ports), that no row
// below the used ones holds anything, and that no two enabled rows name the same sentence, Index and channel.
// used_rows are the table's used rows as they would be saved. The first refusal, or none.
std::optional<TAccess_Refusal> Check_Access_Table(const TGrid& sga, const std::vector<TAccess_Row>& used_rows,
                                                  int enabled_ports);
// The message of a refusal: "Error row " (text 623), the row, the refusal's text and the other row.
std::string Access_Refusal_Text(const TLang_Strings& Lang_Strings, const TAccess_Refusal& refusal);

// What the window's showing and OK find in the two files as loaded, without building the window: why a file
// could not be read (its message), else the table's first refusal, or neither.
struct TAccess_Files_Check {
    std::string Load_Error;
    std::optional<TAccess_Refusal> Refusal;
};
TAccess_Files_Check Check_Access_Files(const TProject_Files& files);
