// The writing of NMEA_0183_Set_Access.xml from the table's rows.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Layout.h"

// Writes NMEA_0183_Set_Access.xml: the rows as given, attributes in the order Enable, Sentence, Index,
// Serial_Channel, Mnemonic, then the version comment; replaces the file. Why not, on failure.
TXml_Written Save_Access_File(const std::vector<TAccess_Row>& rows, const std::string& path);
