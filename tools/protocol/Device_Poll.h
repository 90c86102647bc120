// Asking a device that may be restarting: requests of the device's own sent in turn to several ports, the
// first answer to any of them taken.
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

// One request of a poll and the port it goes to.
struct TPoll_Request {
    uint16_t Port = 0;
    TDevice_Op Op = TDevice_Op::Identify;
};

struct TPoll_Answer {
    TDevice_Packet Reply;
    uint16_t Port = 0;  // the port that answered
};

// Sends the requests in turn (request i with sequence number first_sequence + i, the same at every
// sending) until a reply to one of them comes from its port; a late answer to an earlier sending counts as
// well, so a round trip longer than the interval costs one round trip. nullopt once the deadline passed or
// the cancel was set.
std::optional<TPoll_Answer> Poll_Device(IUdp_Socket& socket, uint32_t address, const std::vector<TPoll_Request>& requests, uint16_t first_sequence,
                                        const TPoll_Params& params);
