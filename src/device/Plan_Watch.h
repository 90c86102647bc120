// Watching a commissioned plan: a converter of the plan that answers without its name or address (reset to
// factory, a replaced unit with the same MAC) is given them back.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "device/Commission.h"

struct TWatch_Event {
    size_t Row;
    bool Restored;     // the converter confirmed; else it refused or did not answer
    std::string Text;  // for the log, in the user's language
};

// Whether a device has lost what the plan gave it: no name of station or no address.
bool Lost_Station(const TDcp_Device& device);

// One search, and a Set (kept after restart) for each plan converter found that has lost its name or address.
std::vector<TWatch_Event> Watch_Pass(ICommission_Services& services, const TLang_Strings& Lang_Strings, const std::vector<TPlan_Target>& targets);
