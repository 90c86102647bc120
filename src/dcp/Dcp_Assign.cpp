// Giving a device its address and name, after asking whether another device holds the address.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Assign.h"

#include "common/UComon_Station_Name.h"
#include "dcp/Dcp_Ip_Check.h"

TDcp_Assign_Result Dcp_Assign(const TDcp_Link& link, const TMac_Address& device, const TDcp_Assignment& assignment,
                              const TGo_On_Despite& go_on)
{
    TDcp_Assign_Result result;
    // 0.0.0.0 takes a device off the network: nobody can hold it.
    if (assignment.Ip && assignment.Ip->Address != TIPv4{}) result.Holder = Dcp_Address_Holder(link, *assignment.Ip, device);
    if (result.Holder && !go_on(*result.Holder)) {
        result.Declined = true;
        return result;
    }
    result.Set = Dcp_Set(link, Set_Request({}, device, 0, assignment));
    return result;
}

std::string Address_Conflict_Text(const TLang_Strings& Lang_Strings, const TIPv4& address, const TDcp_Device& holder)
{
    return Lang_Strings[867] + IPv4_Text(address) + " (" + Mac_Text(holder.Mac) + ").";
}

std::string Station_Name_Message(const TLang_Strings& Lang_Strings, const std::string& name)
{
    const TResult<> allowed = Check_Station_Name(name);
    return allowed ? "" : Lang_Strings[868] + allowed.error();
}

std::string Ip_Suite_Message(const TLang_Strings& Lang_Strings, const TDcp_Ip_Suite& ip)
{
    const TResult<> allowed = Check_Ip_Suite(ip);
    return allowed ? "" : Lang_Strings[1061] + allowed.error();
}
