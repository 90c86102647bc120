// Giving a device its address and name, after asking whether another device holds the address.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <optional>

#include "dcp/Dcp_Search.h"

// Gives a device its address and name: asks first whether another device holds the address, and goes on
// despite one only when go_on says so.
struct TDcp_Assign_Result {
    std::optional<TDcp_Device> Holder;  // the other device found with the address
    bool Declined = false;              // go_on said no: nothing was set
    TDcp_Set_Result Set;
};
using TGo_On_Despite = std::function<bool(const TDcp_Device& holder)>;
TDcp_Assign_Result Dcp_Assign(const TDcp_Link& link, const TMac_Address& device, const TDcp_Assignment& assignment,
                              const TGo_On_Despite& go_on);

// Text 867 with the address and the holder's MAC: "Another device already has the address A (MAC)."
std::string Address_Conflict_Text(const TLang_Strings& Lang_Strings, const TIPv4& address, const TDcp_Device& holder);
// Text 868 with the reason, or empty when the name may be given.
std::string Station_Name_Message(const TLang_Strings& Lang_Strings, const std::string& name);
// Text 1061 with the reason, or empty when the address, mask and gateway may be given.
std::string Ip_Suite_Message(const TLang_Strings& Lang_Strings, const TDcp_Ip_Suite& ip);
