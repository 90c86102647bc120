// The plan command: "plan check PLAN" says everything wrong with a commissioning plan before anything is sent.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Plan.h"
#include "device/Plan_Texts.h"

namespace {

int Run_Plan(TCli_Context& context)
{
    const std::vector<std::string>& a = context.Args;
    if (a.empty() || a[0] != "check") return Cli_Usage_Error("plan: the one action is 'check'");
    std::string interface_name;
    std::vector<std::string> rest;
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i] == "--interface" && i + 1 < a.size()) interface_name = a[++i];
        else if (a[i].rfind("--", 0) == 0) return Cli_Usage_Error("plan: unknown option '" + a[i] + "'");
        else rest.push_back(a[i]);
    }
    if (rest.size() != 1) return Cli_Usage_Error("plan check: one plan file expected");
    const TPlan_Check check = Cli_Check_Plan(context, rest[0], interface_name);
    if (!check.Passed()) return Exit_Failure;
    std::cout << context.Lang_Strings[Txt_Plan_Passed] << rest[0] << "\n";
    return Cli_Printed("plan");
}

const TCli_Registrar Register_Plan({
    "plan",
    "check PLAN [--interface IF]",
    "check a commissioning plan (CSV: mac;name_of_station;ip;mask;gateway;configuration) before anything is sent: "
    "cells, duplicate MACs, names and addresses, names PROFINET refuses, addresses outside their network or on IF's "
    "own, configurations missing or failing their check; each fault with its line; exit 1 on any",
    Run_Plan,
    false,
});

}  // namespace
