// The simulator's network faults: seeded or patterned loss both ways and a delay, around a UDP socket.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Faulty_Socket.h"

#include <chrono>
#include <thread>

bool TNetwork_Faults::Drop()
{
    if (loss_percent_ <= 0 && loss_pattern_.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loss_pattern_.empty()) return loss_pattern_[next_in_pattern_++ % loss_pattern_.size()] == 'x';
    return static_cast<int>(random_() % 100) < loss_percent_;
}

namespace {

class TFaulty_Socket final : public IUdp_Socket {
public:
    TFaulty_Socket(std::unique_ptr<IUdp_Socket> inner, TNetwork_Faults& faults) : inner_(std::move(inner)), faults_(faults) {}

    bool Send_To(const TUdp_Endpoint& to, const uint8_t* data, size_t size) override
    {
        if (faults_.Delay_Ms() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(faults_.Delay_Ms()));
        if (faults_.Drop()) return true;  // lost on the way, as far as the sender can tell
        return inner_->Send_To(to, data, size);
    }

    std::optional<TUdp_Datagram> Receive(int timeout_ms) override
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            std::optional<TUdp_Datagram> d = inner_->Receive(left > 0 ? static_cast<int>(left) : 0);
            if (!d || !faults_.Drop()) return d;
        }
    }

    uint16_t Local_Port() const override { return inner_->Local_Port(); }

private:
    std::unique_ptr<IUdp_Socket> inner_;
    TNetwork_Faults& faults_;
};

class TSilent_Socket final : public IUdp_Socket {
public:
    TSilent_Socket(std::unique_ptr<IUdp_Socket> inner, const std::atomic<bool>& silent) : inner_(std::move(inner)), silent_(silent) {}
    bool Send_To(const TUdp_Endpoint& to, const uint8_t* data, size_t size) override { return silent_ || inner_->Send_To(to, data, size); }
    std::optional<TUdp_Datagram> Receive(int timeout_ms) override { return inner_->Receive(timeout_ms); }
    uint16_t Local_Port() const override { return inner_->Local_Port(); }

private:
    std::unique_ptr<IUdp_Socket> inner_;
    const std::atomic<bool>& silent_;
};

}  // namespace

std::unique_ptr<IUdp_Socket> With_Silence(std::unique_ptr<IUdp_Socket> socket, const std::atomic<bool>& silent)
{
    return std::make_unique<TSilent_Socket>(std::move(socket), silent);
}

std::unique_ptr<IUdp_Socket> With_Faults(std::unique_ptr<IUdp_Socket> socket, TNetwork_Faults& faults)
{
    if (!socket) return nullptr;
    return std::make_unique<TFaulty_Socket>(std::move(socket), faults);
}
