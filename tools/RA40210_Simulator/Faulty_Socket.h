// The faults of the network between the tool and the simulator: seeded or patterned loss both ways and a delay.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "platform/Udp_Socket.h"

// The faults of the network between the tool and the device: seeded loss both ways and a delay before
// each datagram sent. One generator serves all sockets, so a run with the same seed drops the same.
// A loss pattern ('x' drops, '.' passes, each datagram taking the next character, round and round)
// replaces the seeded loss where a test must know the longest run of drops.
class TNetwork_Faults {
public:
    TNetwork_Faults(int loss_percent, uint32_t seed, int delay_ms, std::string loss_pattern = {})
        : loss_percent_(loss_percent), delay_ms_(delay_ms), random_(seed), loss_pattern_(std::move(loss_pattern))
    {
    }
    bool Drop();
    int Delay_Ms() const { return delay_ms_; }

private:
    int loss_percent_;
    int delay_ms_;
    std::mutex mutex_;
    std::mt19937 random_;
    std::string loss_pattern_;
    size_t next_in_pattern_ = 0;
};

// A socket whose traffic goes through the faults.
std::unique_ptr<IUdp_Socket> With_Faults(std::unique_ptr<IUdp_Socket> socket, TNetwork_Faults& faults);

// A socket that sends nothing while silent is set (a device that took an image but whose answer is lost).
std::unique_ptr<IUdp_Socket> With_Silence(std::unique_ptr<IUdp_Socket> socket, const std::atomic<bool>& silent);
