#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "dcp/Dcp_Device.h"
#include "platform/Raw_Ethernet.h"

// Devices spread their Identify answers over (factor - 1) x 10 ms; the search listens that long and a margin.
inline constexpr uint16_t Dcp_Response_Delay_Factor = 50;
inline constexpr uint64_t Dcp_Identify_Window_Ms = Dcp_Response_Delay_Factor * 10 + 500;
inline constexpr uint64_t Dcp_Signal_Window_Ms = 1000;

// A fresh transaction ID for each request of this program.
uint32_t Next_Dcp_Xid();

// One interface's port, the clock the windows are timed by, and what runs while the search waits.
struct TDcp_Link {
    IRaw_Ethernet_Port& Port;
    IClock& Clock;
    IEvent_Pump& Pump;
};

// Adds a device to the list; a second answer of the same device (its MAC) fills in what it tells anew.
void Merge_Device(std::vector<TDcp_Device>& devices, const TDcp_Device& device);

// Sends one Identify (to all, or only to the station of that name) and collects the answers to its Xid until
// the window has passed, one entry per device, in the order they first answered. With a name, an answer
// under another name is dropped.
struct TDcp_Identify_Result {
    std::vector<TDcp_Device> Devices;
    std::optional<std::string> Send_Error;  // the system's reason when the request was not sent
};
TDcp_Identify_Result Dcp_Identify(const TDcp_Link& link, const std::optional<std::string>& name = {});

// Asks a device to flash its LED and waits for its answer.
struct TDcp_Signal_Result {
    bool Confirmed = false;
    std::optional<std::string> Send_Error;
};
TDcp_Signal_Result Dcp_Signal(const TDcp_Link& link, const TMac_Address& device);
