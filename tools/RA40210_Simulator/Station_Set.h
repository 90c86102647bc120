// What the converter does with a DCP Set from the search: takes a name, an address or a reset to factory,
// or refuses a value no device may take, and what it answers.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RA40210_Simulator/Device_Memory.h"
#include "RA40210_Simulator/Station_Settings.h"
#include "dcp/Dcp_Set.h"

struct TSet_Taken {
    uint8_t Error = Dcp_Block_Error::None;  // the block error of the answer
    std::vector<std::string> Log;           // lines for the device's log
};
// refuse_with: the fault that answers every Set with that block error (0: none).
TSet_Taken Take_Station_Set(const TDcp_Set_Contents& set, TStation_Settings& station, TDevice_Memory& memory, int refuse_with);
