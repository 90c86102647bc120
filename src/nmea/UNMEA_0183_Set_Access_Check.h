// The checks of the sentence access table before it is saved.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Grid.h"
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

// The refusal as the user reads it: "row <n>", why, and the other row of a duplicate.
std::string Access_Refusal_Text(const TLang_Strings& Lang_Strings, const TAccess_Refusal& refusal);
