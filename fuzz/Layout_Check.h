// The fuzz check that a sentence layout taken from access rows stays within the device's sentence table.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <vector>

#include "Fuzz_Support.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Layout.h"

// What the device takes from rows stays within its sentence table: known, supported sentences on a
// port, one after the other from byte 0.
inline void Check_Layout(const std::vector<TAccess_Row>& rows, const TSentence_Layout& layout)
{
    FUZZ_CHECK(layout.Entries.size() <= size_t(Stored_Sentence_Entries));
    int position = 0, last_row = -1;
    for (const TLayout_Entry& e : layout.Entries) {
        FUZZ_CHECK(e.Row > last_row && e.Row < static_cast<int>(rows.size()));
        FUZZ_CHECK(e.Sentence_Number >= 1 && e.Sentence_Number <= static_cast<int>(NMEA0183_Sentences().size()));
        FUZZ_CHECK(NMEA0183_Sentences()[e.Sentence_Number - 1].Supported);
        FUZZ_CHECK(e.Channel_Code >= 0 && e.Channel_Code <= 2);
        FUZZ_CHECK(e.Byte_Position == position);
        position += NMEA0183_Sentences()[e.Sentence_Number - 1].Size;
        last_row = e.Row;
    }
    FUZZ_CHECK(layout.Total_Bytes == position);
}
