// The simulated boot loader's TFTP transfers, each on a session of its own, and the hooks through
// which they tell the device what they log and what a fault did to it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RA40210_Simulator/Device_Memory.h"
#include "RA40210_Simulator/Simulator_Options.h"
#include "RA40210_Simulator/Station_Settings.h"
#include "RA40210_Simulator/Transfer_Faults.h"
#include "RA40210_Simulator/Transfer_Sessions.h"
#include "platform/Udp_Socket.h"
#include "protocol/Tftp_Packet.h"

// What a transfer does to the device; called from the sessions' threads.
struct TTransfer_Hooks {
    std::function<void(const std::string& text)> Log_Line;
    std::function<void()> Mute;                 // the device stops answering altogether
    std::function<void()> Restart_Application;  // the device restarts into its application
};

class TDevice_Transfers {
public:
    TDevice_Transfers(const TSimulator_Options& options, TDevice_Memory& memory, TStation_Settings& station, TTransfer_Hooks device);
    // Serves a read or write request with the peer on a socket of the transfer's own; a refusal when the
    // mode is not octet or too many transfers run.
    void Start(std::unique_ptr<IUdp_Socket> socket, const TUdp_Endpoint& peer, const TTftp_Packet& request);
    // Cancels the transfers under way and waits for them; none starts any more.
    void Stop() { sessions_.Stop(); }

    // One transfer with the peer that requested it; it ends when the transfer does, or when control is cancelled.
    void Write_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control);
    void Read_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control);

private:
    // What a fault that struck does to the device; false: the transfer ends.
    bool Play(const TTransfer_Fault& fault, uint32_t number);
    // The last steps of a write once the whole image is there; the error packet to send instead of the last ACK.
    std::optional<TTftp_Packet> Take_Image(const TRegion& region, const TTftp_Packet& request, const std::vector<uint8_t>& data);

    const TSimulator_Options& options_;
    TDevice_Memory& memory_;
    TStation_Settings& station_;
    const TTransfer_Hooks device_;
    TTransfer_Faults faults_;
    TTransfer_Sessions sessions_;  // last: its threads end before what they use
};
