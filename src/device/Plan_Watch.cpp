// Watching a commissioned plan: one search a pass, and names and addresses given back where they were lost.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Plan_Watch.h"

#include <algorithm>

#include "device/Plan_Texts.h"

bool Lost_Station(const TDcp_Device& device)
{
    return device.Name_Of_Station.empty() || !device.Ip || device.Ip->Address == TIPv4{};
}

std::vector<TWatch_Event> Watch_Pass(ICommission_Services& services, const TLang_Strings& L, const std::vector<TPlan_Target>& targets)
{
    std::vector<TWatch_Event> events;
    const TDcp_Identify_Result found = services.Search();
    for (const TDcp_Device& d : found.Devices) {
        const auto it = std::find_if(targets.begin(), targets.end(), [&](const TPlan_Target& t) { return t.Mac == d.Mac; });
        if (it == targets.end() || !Lost_Station(d)) continue;
        const TDcp_Set_Result set = services.Set(it->Mac, {it->Ip, it->Name_Of_Station, true});
        const std::string what = Mac_Text(it->Mac) + " " + it->Name_Of_Station + " " + IPv4_Text(it->Ip.Address);
        events.push_back({static_cast<size_t>(it - targets.begin()), set.Confirmed(),
                          set.Confirmed() ? L[Txt_Watch_Restored] + what : L[Txt_Watch_Restore_Failed] + what + ": " + Dcp_Set_Message(L, set)});
    }
    return events;
}
