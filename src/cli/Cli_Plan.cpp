// The commissioning plan for ro40210: read, checked, and its faults said on standard error.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Plan.h"

#include <algorithm>
#include <iostream>

#include "platform/Raw_Ethernet.h"

namespace {

std::optional<TIPv4> Own_Address(const std::string& interface_name)
{
    if (interface_name.empty()) return std::nullopt;
    const std::vector<TNet_Interface> interfaces = List_Net_Interfaces();
    const auto it = std::find_if(interfaces.begin(), interfaces.end(), [&](const TNet_Interface& i) { return i.Name == interface_name; });
    return it == interfaces.end() ? std::nullopt : Parse_IPv4(it->Address);
}

}  // namespace

TPlan_Check Cli_Check_Plan(const TCli_Context& context, const std::string& path, const std::string& interface_name)
{
    const TPlan_Read read = Read_Plan_File(context.Lang_Strings, path);
    TPlan_Check check = Check_Plan(context.Workspace, context.Lang_Strings, read.Rows, Own_Address(interface_name));
    check.Faults.insert(check.Faults.begin(), read.Faults.begin(), read.Faults.end());
    std::stable_sort(check.Faults.begin(), check.Faults.end(), [](const TPlan_Fault& a, const TPlan_Fault& b) { return a.Line < b.Line; });
    for (const TPlan_Fault& f : check.Faults) std::cerr << path << ": " << Plan_Fault_Text(context.Lang_Strings, f) << "\n";
    return check;
}
