// The simulated converter's services: its UDP ports and the converter search, each on a thread of its own,
// and the small interface through which they hand what arrives to the device.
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

// What the services ask of the device; called from the services' threads.
class IDevice_Handlers {
public:
    virtual ~IDevice_Handlers() = default;
    virtual void Handle_Application(IUdp_Socket& socket, const TUdp_Datagram& d) = 0;
    virtual void Handle_Boot_Loader(IUdp_Socket& socket, const TUdp_Datagram& d) = 0;
    // What the device tells the search now.
    virtual TDcp_Device Search_Identity() = 0;
    // A Set of name, address or reset from the search; its block error.
    virtual uint8_t Take_Set(const TDcp_Set_Contents& set) = 0;
    // One line of the log.
    virtual void Log(const std::string& text) = 0;
};

// One service of the device, a row of its table: its name (in the log, and when it cannot start) and what
// starts it. Once started it answers on a thread of its own until the services stop.
struct TDevice_Service {
    const char* Name;
    std::function<TResult<>()> Start;  // the service started, or why it cannot
};

// What a service on a UDP port does with a datagram that arrives there.
using TDatagram_Handler = std::function<void(IUdp_Socket& socket, const TUdp_Datagram& datagram)>;

class TDevice_Services {
public:
    TDevice_Services(const TSimulator_Options& options, IDevice_Handlers& device);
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
    IDevice_Handlers& device_;
    TNetwork_Faults network_faults_;
    std::atomic<uint32_t> wanted_address_;  // where the services should listen
    std::atomic<uint32_t> bound_address_;   // where they do
    std::atomic<bool> stopping_{false};
    std::mutex threads_mutex_;
    std::list<std::thread> threads_;
};
