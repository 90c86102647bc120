// Carries out an update job against the converter: restart into the boot loader, the TFTP write of
// each image, its read-back, the return to the application.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "Ethernet_Update/Update_Job.h"
#include "Ethernet_Update/Update_Observer.h"
#include "platform/Udp_Socket.h"

// Opens the socket of one exchange or transfer; nullptr and the system's words in error when it cannot.
using TSocket_Opener = std::function<std::unique_ptr<IUdp_Socket>(std::string& error)>;

struct TUpdate_Settings {
    int Timeout_Ms = 1000;      // the first wait for an answer; later waits follow the round trip, up to the time-out option
    int Tries = 5;              // sendings of one packet
    size_t Block_Size = 1428;   // asked for; fits an Ethernet frame with the IP and UDP headers
    size_t Window_Size = 0;     // blocks between ACKs, asked for; 0: chosen for each transfer from what the job has measured
    const std::atomic<bool>* Cancel = nullptr;  // set: the job stops at its next wait and leaves the device running
    TSocket_Opener Open_Socket;                 // none: a socket of the system's, on any address and a free port
};

// How long the configurator waits for the tool.
inline constexpr int64_t Configurator_Wait_Ms = 150000;
// The time the whole job may take: a fixed part for the device exchanges and a part per block to move.
int64_t Job_Bound_Ms(const TUpdate_Job_File& job, const TUpdate_Settings& settings);

// True when every operation succeeded; the observer has heard every step and the result.
bool Run_Update_Job(const TUpdate_Job_File& job, const TUpdate_Settings& settings, IUpdate_Observer& observer);
