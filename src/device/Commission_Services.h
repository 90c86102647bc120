// The commissioning run's real services: DCP on one interface's port, the update tool as a process, the clock.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "device/Commission.h"
#include "platform/Raw_Ethernet.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"

class TSystem_Commission_Services final : public ICommission_Services {
public:
    // tool: the update tool's path; each run of it gets --no-window and its job and log.
    TSystem_Commission_Services(IRaw_Ethernet_Port& port, std::string tool) : port_(port), tool_(std::move(tool)) {}
    TDcp_Identify_Result Search() override;
    TDcp_Set_Result Set(const TMac_Address& device, const TDcp_Assignment& assignment) override;
    std::unique_ptr<IRunning_Process> Start_Tool(const std::string& job, const std::string& log, const std::string& out,
                                                 const std::string& err) override;
    uint64_t Now_Ms() override { return clock_.Now_Ms(); }
    void Sleep(int ms) override { pump_.Process_Events(ms); }

private:
    IRaw_Ethernet_Port& port_;
    std::string tool_;
    TSystem_Clock clock_;
    TSleep_Event_Pump pump_;
};
