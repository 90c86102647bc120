// The simulated converter's services: its UDP ports and the converter search, each on a thread of its own,
// and the handlers through which they pass what arrives to the device.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RA40210_Simulator/Faulty_Socket.h"
#include "RA40210_Simulator/Simulator_Options.h"
#include "dcp/Dcp_Device.h"
#include "dcp/Dcp_Set.h"
#include "platform/Raw_Ethernet.h"
#include "platform/Result.h"
#include "platform/Udp_Socket.h"

// One service of the device, a row of its table: its name (in the log, and when it cannot start) and what
// starts it. Once started it answers on a thread of its own until the services stop.
struct TDevice_Service {
    const char* Name;
    std::function<TResult<>()> Start;  // the service started, or why it cannot
};

// What a service on a UDP port does with a datagram that arrives there.
using TDatagram_Handler = std::function<void(IUdp_Socket& socket, const TUdp_Datagram& datagram)>;

// What the services hand to the device; called from the services' threads.
struct TDevice_Handlers {
    TDatagram_Handler Application;                                    // a datagram on the application port
    TDatagram_Handler Boot_Loader;                                    // one on either boot port
    std::function<TDcp_Device()> Search_Answer;                       // what the device tells the search now
    std::function<uint8_t(const TDcp_Set_Contents& set)> Search_Set;  // a Set of name, address or reset; its block error
    std::function<void(const std::string& text)> Log_Line;
};

class TDevice_Services {
public:
    TDevice_Services(const TSimulator_Options& options, TDevice_Handlers device);
    ~TDevice_Services() { Stop(); }
    // Binds every service's port and starts answering; the message when a port cannot be bound.
    TResult<> Start();
    // Ends the services and waits for their threads.
    void Stop();
    // The services move to address as soon as it can be bound there.
    void Listen_On(uint32_t address);
    // A socket of a transfer's own on the address the services listen on, through the network's faults.
    std::unique_ptr<IUdp_Socket> Open_Transfer_Socket(std::string& error);

private:
    // A further service (another protocol on its own port) is one more row.
    std::vector<TDevice_Service> Services();
    // A service on a UDP port of the device.
    TDevice_Service Port_Service(const char* name, uint16_t port, TDatagram_Handler handle);
    TResult<> Start_Search();
    void Keep_Running(std::thread service);
    std::unique_ptr<IUdp_Socket> Open_Service_Socket(uint32_t address, uint16_t port, std::string& error);
    // Answers the port's datagrams, moving to the address a Set gave where it can be bound.
    void Serve(std::unique_ptr<IUdp_Socket> socket, const char* name, uint16_t port, const TDatagram_Handler& handle);
    // Answers the converter search on the options' interface until the services stop.
    void Serve_Search(std::unique_ptr<IRaw_Ethernet_Port> port);

    const TSimulator_Options& options_;
    const TDevice_Handlers device_;
    TNetwork_Faults network_faults_;
    std::atomic<uint32_t> wanted_address_;  // where the services should listen
    std::atomic<uint32_t> bound_address_;   // where they do
    std::atomic<bool> stopping_{false};
    std::mutex threads_mutex_;
    std::list<std::thread> threads_;
};
