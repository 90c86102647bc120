// Asking a device that may be restarting where it is: one Identify sent in turn to several ports.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Udp_Socket.h"
#include "protocol/Device_Command.h"
#include "protocol/Tftp_Transfer.h"

struct TPoll_Params {
    int Interval_Ms = 50;  // between two sendings
    TDeadline Deadline = TDeadline::Never();
    const std::atomic<bool>* Cancel = nullptr;
};

struct TPoll_Answer {
    TDevice_Packet Identity;
    uint16_t Port = 0;  // the port that answered
};

// Sends one Identify (one sequence number) to each port of the address in turn until an Identity answers
// it from one of them; a late answer to an earlier sending counts as well, so a round trip longer than the
// interval costs one round trip. nullopt once the deadline passed or the cancel was set.
std::optional<TPoll_Answer> Poll_Identity(IUdp_Socket& socket, uint32_t address, const std::vector<uint16_t>& ports, uint16_t sequence,
                                          const TPoll_Params& params);
