// The text of station.txt, where the simulated converter keeps what a permanent DCP Set gave it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>

#include "dcp/Dcp_Set.h"
#include "platform/Result.h"

struct TStation_Override {
    std::optional<std::string> Name;
    std::optional<TDcp_Ip_Suite> Ip;
};

// One line each, "name NAME" and "ip ADDRESS MASK GATEWAY"; every byte of the name outside printable ASCII, the
// space and the backslash written as \xNN, so no value can add a line.
std::string Station_File_Text(const TStation_Override& override);
// The text as Station_File_Text writes it, and only that: each key once, one space between words, every value
// one a device may take (the empty name of the factory state too); otherwise why not.
TResult<TStation_Override> Read_Station_File(const std::string& text);
