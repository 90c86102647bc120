// The converter's network side: its state (application or boot loader, memory) and the services that
// answer on its ports. Each service runs on a thread of its own; each transfer too, so the boot port
// goes on answering meanwhile (Transfer_Sessions).
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RA40210_Simulator/Device_Memory.h"
#include "RA40210_Simulator/Faulty_Socket.h"
#include "RA40210_Simulator/Simulator_Options.h"
#include "RA40210_Simulator/Station_Settings.h"
#include "RA40210_Simulator/Transfer_Faults.h"
#include "RA40210_Simulator/Transfer_Sessions.h"
#include "platform/Raw_Ethernet.h"
#include "platform/Result.h"
#include "protocol/Device_Command.h"
#include "protocol/Tftp_Packet.h"

// One service of the device, a row of its table: its name (in the log, and when it cannot start) and what
// starts it. Once started it answers on a thread of its own until the device stops.
struct TDevice_Service {
    const char* Name;
    std::function<TResult<>()> Start;  // the service started, or why it cannot
};

// What a service on a UDP port does with a datagram that arrives there.
using TDatagram_Handler = std::function<void(IUdp_Socket& socket, const TUdp_Datagram& datagram)>;

class TSimulated_Device {
public:
    explicit TSimulated_Device(const TSimulator_Options& options);
    ~TSimulated_Device();
    // Binds every service's port and starts answering; the message when a port cannot be bound.
    TResult<> Start();
    // Ends the services and waits for the transfers under way.
    void Stop();

    const std::optional<std::string>& Memory_Fault() const { return memory_.Fault(); }

    // One transfer on a socket of its own with the peer that requested it; it ends when the transfer
    // does, or when control is cancelled.
    void Write_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control);
    void Read_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control);

private:
    // Services (Device_Services.cpp). A further one (another protocol on its own port) is one more row.
    std::vector<TDevice_Service> Services();
    // A service on a UDP port of the device.
    TDevice_Service Port_Service(const char* name, uint16_t port, TDatagram_Handler handle);
    TResult<> Start_Search();
    void Keep_Running(std::thread service);
    std::unique_ptr<IUdp_Socket> Open_Service_Socket(uint32_t address, uint16_t port, std::string& error);
    // Answers the port's datagrams, moving to the address a Set gave where it can be bound.
    void Serve(std::unique_ptr<IUdp_Socket> socket, const char* name, uint16_t port, const TDatagram_Handler& handle);
    // Answers the converter search on the options' interface until the device stops.
    void Serve_Search(std::unique_ptr<IRaw_Ethernet_Port> port);
    // A Set of name, address or reset from the search; its block error.
    uint8_t Take_Set(const TDcp_Set_Contents& set);
    // The services listen on the address a Set gave, else on the options' address.
    void Follow_Set_Address();

    // The device's own requests (Simulated_Device.cpp).
    void Handle_Application(IUdp_Socket& socket, const TUdp_Datagram& d);
    void Handle_Boot_Loader(IUdp_Socket& socket, const TUdp_Datagram& d);
    bool Answers_In(TDevice_Mode mode) const;
    void Restart_Into(TDevice_Mode mode);
    // One line of the log; what came from the network in it is escaped here.
    void Log(const std::string& text);
    void Reply(IUdp_Socket& socket, const TUdp_Endpoint& to, const std::vector<uint8_t>& bytes);
    TDevice_Packet Identity(const TDevice_Packet& request) const;

    // Transfers (Device_Transfers.cpp).
    void Start_Transfer(const TUdp_Datagram& d, const TTftp_Packet& request);
    // What a fault that struck does to the device; false: the transfer ends.
    bool Play(const TTransfer_Fault& fault, uint32_t number);
    // The last steps of a write once the whole image is there; the error packet to send instead of the last ACK.
    std::optional<TTftp_Packet> Take_Image(const TRegion& region, const TTftp_Packet& request, const std::vector<uint8_t>& data);

    TSimulator_Options options_;
    TDevice_Memory memory_;
    TNetwork_Faults network_faults_;
    TTransfer_Faults transfer_faults_;
    TStation_Settings station_;
    std::atomic<uint32_t> wanted_address_;  // where the services should listen
    std::atomic<uint32_t> bound_address_;   // where they do
    std::atomic<bool> stopping_{false};
    std::atomic<bool> muted_{false};  // the stop-after-blocks fault struck
    mutable std::mutex state_mutex_;
    TDevice_Mode mode_ = TDevice_Mode::Application;
    std::chrono::steady_clock::time_point back_at_{};  // a restart under way ends then
    std::mutex log_mutex_;
    std::mutex threads_mutex_;
    std::list<std::thread> threads_;  // the services
    TTransfer_Sessions sessions_;
};
