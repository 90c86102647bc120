// The sentence access file: NMEA_0183_Set_Access.xml into the table, the table's rows back into the file.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Grid.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Layout.h"

// The access file as a showing read it, to tell at OK whether someone else changed it since.
struct TAccess_Snapshot {
    TXml_Load::Status Status = TXml_Load::Missing;
    std::vector<TAccess_Row> Rows;
};

// Puts the file's rows into the reset table, one row each from row 1: the sentence trimmed, the Index only
// where the sentence carries one, the serial channel as the table shows it. The window never writes more rows
// than the table holds; extra rows of a foreign file are left out.
void Fill_Access_Table(TGrid& sga, const std::vector<TAccess_Row>& rows);
// The used rows as they would be saved: from row 1 down to the first empty sentence, the Index left empty
// where the sentence carries none.
std::vector<TAccess_Row> Access_Table_Rows(const TGrid& sga);
// nullopt while the file at path still reads as it did when the snapshot was taken; else the rows (from 1) in
// which the file now differs from the table's rows.
std::optional<std::vector<int>> Access_File_Changed(const TAccess_Snapshot& shown, const std::vector<TAccess_Row>& table,
                                                    const std::string& path);

// Writes NMEA_0183_Set_Access.xml: the rows as given, attributes in the order Enable, Sentence, Index,
// Serial_Channel, Mnemonic, then the version comment; replaces the file. Why not, on failure.
TXml_Written Save_Access_File(const std::vector<TAccess_Row>& rows, const std::string& path);
