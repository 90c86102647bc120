// The controller's side of DCP: the answer windows, the link to an interface, Identify and Signal.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UComon_Ui.h"
#include "dcp/Dcp_Device.h"
#include "dcp/Dcp_Set.h"
#include "platform/Raw_Ethernet.h"

// Devices spread their Identify answers over (factor - 1) x 10 ms; the search listens that long and a margin.
inline constexpr uint16_t Dcp_Response_Delay_Factor = 50;
inline constexpr uint64_t Dcp_Identify_Window_Ms = Dcp_Response_Delay_Factor * 10 + 500;
inline constexpr uint64_t Dcp_Signal_Window_Ms = 1000;
// A Set is answered once the device has stored what it was given. It goes out up to Dcp_Set_Tries times with
// the same Xid, so a late answer to an earlier sending still counts; the tries share the window.
inline constexpr uint64_t Dcp_Set_Window_Ms = 3000;
inline constexpr int Dcp_Set_Tries = 3;

// A fresh transaction ID for each request of this program.
uint32_t Next_Dcp_Xid();

// One interface's port, the clock the windows are timed by, and what runs while the search waits.
struct TDcp_Link {
    IRaw_Ethernet_Port& Port;
    IClock& Clock;
    IEvent_Pump& Pump;
    const bool* Stop = nullptr;  // set meanwhile (by the pump's events): the wait ends at once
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

// Sends a Set request (Set_Request or Reset_Request, its Xid and source filled in here) to the device and waits
// for the device's answer, from the device's MAC, with a result for every block sent.
TDcp_Set_Result Dcp_Set(const TDcp_Link& link, TDcp_Frame request);

// The first device other than `except` that answers an Identify filtered by the address: the one already
// holding it. nullopt also when the request could not be sent (the Set that follows reports that).
std::optional<TDcp_Device> Dcp_Address_Holder(const TDcp_Link& link, const TDcp_Ip_Suite& ip, const TMac_Address& except);
