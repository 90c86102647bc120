// The device's side of DCP: answers to Identify, Signal and Set requests addressed to it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "dcp/Dcp_Device.h"
#include "dcp/Dcp_Set.h"
#include "platform/Raw_Ethernet.h"

// The device's side of the search: answers an Identify for all or for its filters (name of station, address,
// device ID), after the spread the request asks for, and a Signal or a Set addressed to it. The identity is read at each request, so a
// configuration written meanwhile shows at once; its MAC is always the port's.
class TDcp_Responder {
public:
    using TIdentity = std::function<TDcp_Device()>;
    using TOn_Signal = std::function<void(const TMac_Address& from)>;
    // Takes the name, address or reset of a Set; the block error for its blocks (Dcp_Block_Error::None: done).
    using TOn_Set = std::function<uint8_t(const TDcp_Set_Contents& set)>;
    TDcp_Responder(IRaw_Ethernet_Port& port, TIdentity identity, TOn_Signal on_signal, TOn_Set on_set = {});

    // Handles every frame waiting on the port and sends the answers that are due.
    void Poll(uint64_t now_ms);

private:
    void Handle(const TDcp_Frame& request, uint64_t now_ms);
    std::vector<TDcp_Block_Result> Results_Of_Set(const TDcp_Frame& request);

    IRaw_Ethernet_Port& port_;
    TIdentity identity_;
    TOn_Signal on_signal_;
    TOn_Set on_set_;
    std::minstd_rand random_;
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> due_;  // send time, frame
};

// The identity this build gives a converter: vendor text and IDs of the build, role IO device.
TDcp_Device Converter_Identity(const std::string& name_of_station, const TDcp_Ip_Suite& ip);
// True when the device's vendor and device IDs are this build's: a converter, not some other device.
bool Is_Converter(const TDcp_Device& device);
