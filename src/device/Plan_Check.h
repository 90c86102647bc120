// The check of a commissioning plan before anything is sent: each row's cells, the rows against each other
// and against the interface, and each row's configuration with the row's name and address put in.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "comm/UParGen.h"
#include "common/UComon_Workspace.h"
#include "dcp/Dcp_Device.h"
#include "device/Plan_File.h"

// A row that passed its checks: what its converter is given.
struct TPlan_Target {
    TPlan_Row Row;
    TMac_Address Mac{};
    std::string Name_Of_Station;  // lowered, as the assign window takes it
    TDcp_Ip_Suite Ip;             // the gateway 0.0.0.0 when there is none
    bool Has_Gateway = false;
};

struct TPlan_Check {
    std::vector<TPlan_Target> Targets;  // the rows without fault, in plan order
    std::vector<TPlan_Fault> Faults;    // in line order
    bool Passed() const { return Faults.empty(); }
};

// The configuration's workspace: ws with the configuration name of PROJECTS active.
TWorkspace Configuration_Workspace(const TWorkspace& ws, const std::string& name);

// own_address: the interface's own IPv4 address, when the plan is checked for one.
TPlan_Check Check_Plan(const TWorkspace& ws, const TLang_Strings& Lang_Strings, const std::vector<TPlan_Row>& rows,
                       const std::optional<TIPv4>& own_address = std::nullopt);

// One cell's check, as the plan window checks an edit in place: empty when the cell may hold text. The
// configuration is not looked at here.
std::string Plan_Cell_Fault(const TLang_Strings& Lang_Strings, std::string TPlan_Row::* cell, const std::string& text);

// The settings with the target's address, mask, gateway and name put in.
void Put_Target(TComm_Settings& settings, const TPlan_Target& target);
