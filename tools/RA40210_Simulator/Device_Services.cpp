// The simulated converter's services: its UDP ports, the converter search, and what a DCP Set gives it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Simulated_Device.h"

#include "RA40210_Simulator/Dcp_Identity.h"
#include "RA40210_Simulator/Station_Set.h"
#include "dcp/Dcp_Responder.h"
#include "platform/Big_Endian.h"

namespace {

constexpr int Service_Poll_Ms = 100;

}  // namespace

std::vector<TDevice_Service> TSimulated_Device::Services()
{
    const TDatagram_Handler application = [this](IUdp_Socket& socket, const TUdp_Datagram& d) { Handle_Application(socket, d); };
    const TDatagram_Handler boot_loader = [this](IUdp_Socket& socket, const TUdp_Datagram& d) { Handle_Boot_Loader(socket, d); };
    const TDatagram_Handler silent = [](IUdp_Socket&, const TUdp_Datagram&) {};
    return {
        Port_Service("application", options_.App_Port, application),
        // The fault of a silent first boot port: only the second answers.
        Port_Service("boot loader", options_.Boot_Port, options_.Mute_Boot_Port ? silent : boot_loader),
        Port_Service("boot loader (second port)", options_.Boot_Port_Sec, boot_loader),
        {"search", [this] { return Start_Search(); }},
    };
}

TDevice_Service TSimulated_Device::Port_Service(const char* name, uint16_t port, TDatagram_Handler handle)
{
    return {name, [this, name, port, handle = std::move(handle)]() -> TResult<> {
                std::string error;
                std::unique_ptr<IUdp_Socket> socket = Open_Service_Socket(options_.Address, port, error);
                if (!socket) return Failure(error);
                Keep_Running(std::thread([this, name, port, handle, s = std::move(socket)]() mutable { Serve(std::move(s), name, port, handle); }));
                return {};
            }};
}

TResult<> TSimulated_Device::Start_Search()
{
    if (options_.Dcp_Interface.empty()) return {};
    TRaw_Open opened = Open_Raw_Ethernet(options_.Dcp_Interface, Dcp_Ether_Type);
    if (!opened.Port) return Failure(opened.Reason);
    if (!opened.Port->Join_Multicast(Dcp_Identify_Group)) return Failure(options_.Dcp_Interface + " takes no group address");
    Keep_Running(std::thread([this, p = std::move(opened.Port)]() mutable { Serve_Search(std::move(p)); }));
    return {};
}

void TSimulated_Device::Keep_Running(std::thread service)
{
    std::lock_guard<std::mutex> lock(threads_mutex_);
    threads_.push_back(std::move(service));
}

std::unique_ptr<IUdp_Socket> TSimulated_Device::Open_Service_Socket(uint32_t address, uint16_t port, std::string& error)
{
    return With_Faults(Open_Udp_Socket({address, port}, error), network_faults_);
}

void TSimulated_Device::Serve(std::unique_ptr<IUdp_Socket> socket, const char* name, uint16_t port, const TDatagram_Handler& handle)
{
    uint32_t tried = options_.Address;
    while (!stopping_) {
        if (const uint32_t wanted = wanted_address_; wanted != tried) {
            tried = wanted;
            std::string error;
            if (std::unique_ptr<IUdp_Socket> moved = Open_Service_Socket(wanted, port, error)) {
                socket = std::move(moved);
                bound_address_ = wanted;
                Log(std::string(name) + ": listening on " + IPv4_Text(wanted));
            } else {
                Log(std::string(name) + ": cannot listen on " + IPv4_Text(wanted) + " (" + error + ")");
            }
        }
        if (std::optional<TUdp_Datagram> d = socket->Receive(Service_Poll_Ms)) handle(*socket, *d);
    }
}

void TSimulated_Device::Serve_Search(std::unique_ptr<IRaw_Ethernet_Port> port)
{
    const TRegion& configuration = *Region_Of_Kind(TRegion_Kind::Configuration);
    TDcp_Responder responder(
        *port, [&] { return Identity_Of_Image(memory_.Read(configuration), station_); },
        [this](const TMac_Address& from) { Log("search: flash requested by " + Mac_Text(from)); },
        [this](const TDcp_Set_Contents& set) { return Take_Set(set); });
    const auto start = std::chrono::steady_clock::now();
    while (!stopping_) {
        const auto now = std::chrono::steady_clock::now() - start;
        responder.Poll(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

uint8_t TSimulated_Device::Take_Set(const TDcp_Set_Contents& set)
{
    const TSet_Taken taken = Take_Station_Set(set, station_, memory_, options_.Refuse_Set);
    for (const std::string& line : taken.Log) Log(line);
    if (taken.Error == Dcp_Block_Error::None) Follow_Set_Address();
    return taken.Error;
}

void TSimulated_Device::Follow_Set_Address()
{
    const std::optional<TIPv4> set = station_.Set_Address();
    const uint32_t a = set ? Get_U32(set->data()) : 0;
    wanted_address_ = a ? a : options_.Address;
}
