// How much of the PROFINET data the chosen sentences fill, and its text.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "comm/UParGen_Size.h"
#include "language/ULanguage.h"
#include "nmea/UNMEA_0183_Layout.h"

// How much of the PROFINET data the chosen sentences fill.
struct TUsage {
    int Bytes = 0;
    int Size = Default_Profinet_Bytes;
    bool Over = false;  // the sentences need more than the data area holds
};

// What the device takes from these rows with these enabled ports, against a data area of size bytes.
TUsage Compute_Usage(const std::vector<TAccess_Row>& rows, int port_bits, int size);
// "PROFINET data used: <bytes> of <size> bytes" in the current language.
std::string Usage_Text(const TUsage& usage, const TLang_Strings& Lang_Strings);
