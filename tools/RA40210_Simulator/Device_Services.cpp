// The simulated converter's services: its UDP ports, the converter search, and the address they listen on.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Device_Services.h"

#include <chrono>
#include <utility>

#include "dcp/Dcp_Responder.h"

namespace {

constexpr int Service_Poll_Ms = 100;

}  // namespace

TDevice_Services::TDevice_Services(const TSimulator_Options& options, TDevice_Handlers device)
    : options_(options),
      device_(std::move(device)),
      network_faults_(options.Loss_Percent, options.Seed, options.Delay_Ms, options.Loss_Pattern),
      wanted_address_(options.Address),
      bound_address_(options.Address)
{
}

TResult<> TDevice_Services::Start()
{
    for (const TDevice_Service& service : Services())
        if (TResult<> started = service.Start(); !started) return Failure(std::string(service.Name) + ": " + started.error());
    return {};
}

void TDevice_Services::Stop()
{
    stopping_ = true;
    for (;;) {
        std::thread t;
        {
            std::lock_guard<std::mutex> lock(threads_mutex_);
            if (threads_.empty()) break;
            t = std::move(threads_.front());
            threads_.pop_front();
        }
        if (t.joinable()) t.join();
    }
}

void TDevice_Services::Listen_On(uint32_t address) { wanted_address_ = address; }

std::unique_ptr<IUdp_Socket> TDevice_Services::Open_Transfer_Socket(std::string& error) { return Open_Service_Socket(bound_address_, 0, error); }

std::vector<TDevice_Service> TDevice_Services::Services()
{
    const TDatagram_Handler silent = [](IUdp_Socket&, const TUdp_Datagram&) {};
    return {
        Port_Service("application", options_.App_Port, device_.Application),
        // The fault of a silent first boot port: only the second answers.
        Port_Service("boot loader", options_.Boot_Port, options_.Mute_Boot_Port ? silent : device_.Boot_Loader),
        Port_Service("boot loader (second port)", options_.Boot_Port_Sec, device_.Boot_Loader),
        {"search", [this] { return Start_Search(); }},
    };
}

TDevice_Service TDevice_Services::Port_Service(const char* name, uint16_t port, TDatagram_Handler handle)
{
    return {name, [this, name, port, handle = std::move(handle)]() -> TResult<> {
                std::string error;
                std::unique_ptr<IUdp_Socket> socket = Open_Service_Socket(options_.Address, port, error);
                if (!socket) return Failure(error);
                Keep_Running(std::thread([this, name, port, handle, s = std::move(socket)]() mutable { Serve(std::move(s), name, port, handle); }));
                return {};
            }};
}

TResult<> TDevice_Services::Start_Search()
{
    if (options_.Dcp_Interface.empty()) return {};
    TRaw_Open opened = Open_Raw_Ethernet(options_.Dcp_Interface, Dcp_Ether_Type);
    if (!opened.Port) return Failure(opened.Reason);
    if (!opened.Port->Join_Multicast(Dcp_Identify_Group)) return Failure(options_.Dcp_Interface + " takes no group address");
    Keep_Running(std::thread([this, p = std::move(opened.Port)]() mutable { Serve_Search(std::move(p)); }));
    return {};
}

void TDevice_Services::Keep_Running(std::thread service)
{
    std::lock_guard<std::mutex> lock(threads_mutex_);
    threads_.push_back(std::move(service));
}

std::unique_ptr<IUdp_Socket> TDevice_Services::Open_Service_Socket(uint32_t address, uint16_t port, std::string& error)
{
    return With_Faults(Open_Udp_Socket({address, port}, error), network_faults_);
}

void TDevice_Services::Serve(std::unique_ptr<IUdp_Socket> socket, const char* name, uint16_t port, const TDatagram_Handler& handle)
{
    uint32_t tried = options_.Address;
    while (!stopping_) {
        if (const uint32_t wanted = wanted_address_; wanted != tried) {
            tried = wanted;
            std::string error;
            if (std::unique_ptr<IUdp_Socket> moved = Open_Service_Socket(wanted, port, error)) {
                socket = std::move(moved);
                bound_address_ = wanted;
                device_.Log_Line(std::string(name) + ": listening on " + IPv4_Text(wanted));
            } else {
                device_.Log_Line(std::string(name) + ": cannot listen on " + IPv4_Text(wanted) + " (" + error + ")");
            }
        }
        if (std::optional<TUdp_Datagram> d = socket->Receive(Service_Poll_Ms)) handle(*socket, *d);
    }
}

void TDevice_Services::Serve_Search(std::unique_ptr<IRaw_Ethernet_Port> port)
{
    TDcp_Responder responder(
        *port, device_.Search_Answer, [this](const TMac_Address& from) { device_.Log_Line("search: flash requested by " + Mac_Text(from)); },
        device_.Search_Set);
    const auto start = std::chrono::steady_clock::now();
    while (!stopping_) {
        const auto now = std::chrono::steady_clock::now() - start;
        responder.Poll(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
