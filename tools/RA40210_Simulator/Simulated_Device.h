// The converter's network side: its state (application or boot loader, memory) and its own requests. Its
// services (Device_Services) answer on its ports, each on a thread of its own; its transfers
// (Device_Transfers) run on sessions of their own, so the boot port goes on answering meanwhile.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RA40210_Simulator/Device_Memory.h"
#include "RA40210_Simulator/Device_Services.h"
#include "RA40210_Simulator/Device_Transfers.h"
#include "RA40210_Simulator/Simulator_Options.h"
#include "RA40210_Simulator/Station_Settings.h"
#include "platform/Result.h"
#include "protocol/Device_Command.h"

class TSimulated_Device {
public:
    explicit TSimulated_Device(const TSimulator_Options& options);
    ~TSimulated_Device();
    // Binds every service's port and starts answering; the message when a port cannot be bound.
    TResult<> Start();
    // Ends the services and waits for the transfers under way.
    void Stop();

    const std::optional<std::string>& Memory_Fault() const { return memory_.Fault(); }

    // One write on a socket of its own with the peer that requested it; it ends when the write does, or
    // when control is cancelled.
    void Write_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control);

private:
    // What the services and the transfers call back.
    TDevice_Handlers Handlers();
    TTransfer_Hooks Transfer_Hooks();

    void Handle_Application(IUdp_Socket& socket, const TUdp_Datagram& d);
    void Handle_Boot_Loader(IUdp_Socket& socket, const TUdp_Datagram& d);
    TDcp_Device Search_Identity();
    uint8_t Take_Set(const TDcp_Set_Contents& set);
    // One line of the log; what came from the network in it is escaped here.
    void Log(const std::string& text);
    bool Answers_In(TDevice_Mode mode) const;
    void Restart_Into(TDevice_Mode mode);
    void Reply(IUdp_Socket& socket, const TUdp_Endpoint& to, const std::vector<uint8_t>& bytes);
    TDevice_Packet Identity(const TDevice_Packet& request) const;
    void Start_Transfer(const TUdp_Datagram& d, const TTftp_Packet& request);
    // The services listen on the address a Set gave, else on the options' address.
    void Follow_Set_Address();

    TSimulator_Options options_;
    TDevice_Memory memory_;
    TStation_Settings station_;
    std::atomic<bool> muted_{false};  // the stop-after-blocks fault struck
    mutable std::mutex state_mutex_;
    TDevice_Mode mode_ = TDevice_Mode::Application;
    std::chrono::steady_clock::time_point back_at_{};  // a restart under way ends then
    std::mutex log_mutex_;
    // Last: their threads end before what they use.
    TDevice_Transfers transfers_;
    TDevice_Services services_;
};
