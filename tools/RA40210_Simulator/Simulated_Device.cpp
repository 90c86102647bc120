// The simulated converter's state and its own requests: application or boot loader, restarts, Identity.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Simulated_Device.h"

#include <iostream>

#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Printable.h"
#include "protocol/Tftp_Transfer.h"

TSimulated_Device::TSimulated_Device(const TSimulator_Options& options)
    : options_(options),
      memory_(options.Memory_Dir, options.Protection),
      network_faults_(options.Loss_Percent, options.Seed, options.Delay_Ms, options.Loss_Pattern),
      transfer_faults_(options_),
      station_(Join_Path(options.Memory_Dir, "station.txt")),
      wanted_address_(options.Address),
      bound_address_(options.Address),
      mode_(options.Start_In_Boot ? TDevice_Mode::Boot_Loader : TDevice_Mode::Application)
{
}

TSimulated_Device::~TSimulated_Device() { Stop(); }

TResult<> TSimulated_Device::Start()
{
    if (const std::optional<std::string>& unread = station_.Load_Fault()) Log("station: " + *unread);
    Follow_Set_Address();
    for (const TDevice_Service& service : Services())
        if (TResult<> started = service.Start(); !started) return Failure(std::string(service.Name) + ": " + started.error());
    return {};
}

void TSimulated_Device::Stop()
{
    stopping_ = true;
    // The services first: once they have ended, no transfer starts any more.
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
    sessions_.Stop();
}

bool TSimulated_Device::Answers_In(TDevice_Mode mode) const
{
    std::lock_guard<std::mutex> lock(state_mutex_);
    return !muted_ && mode_ == mode && std::chrono::steady_clock::now() >= back_at_;
}

void TSimulated_Device::Restart_Into(TDevice_Mode mode)
{
    std::lock_guard<std::mutex> lock(state_mutex_);
    mode_ = mode;
    back_at_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.Boot_Delay_Ms);
}

void TSimulated_Device::Log(const std::string& text)
{
    std::lock_guard<std::mutex> lock(log_mutex_);
    std::cout << Printable_Text(text, std::string::npos) << std::endl;
}

void TSimulated_Device::Reply(IUdp_Socket& socket, const TUdp_Endpoint& to, const std::vector<uint8_t>& bytes)
{
    socket.Send_To(to, bytes.data(), bytes.size());
}

TDevice_Packet TSimulated_Device::Identity(const TDevice_Packet& request) const
{
    TDevice_Packet p;
    p.Op = TDevice_Op::Identity;
    p.Sequence = request.Sequence;
    p.Device_Code = Identity::Device_Code;
    p.Firmware_Version = options_.Firmware_Version;
    std::lock_guard<std::mutex> lock(state_mutex_);
    p.Mode = mode_;
    p.Valid_Images = memory_.Valid_Images();
    p.Images = memory_.Summaries();
    return p;
}

void TSimulated_Device::Handle_Application(IUdp_Socket& socket, const TUdp_Datagram& d)
{
    if (!Answers_In(TDevice_Mode::Application)) return;
    std::optional<TDevice_Packet> request = Decode_Device(d.Bytes.data(), d.Bytes.size());
    if (!request) return;
    if (request->Op == TDevice_Op::Identify) Reply(socket, d.From, Encode_Device(Identity(*request)));
    if (request->Op == TDevice_Op::Go_Boot) {
        // The restart is under way before the confirmation leaves, so no request can slip in between.
        Restart_Into(TDevice_Mode::Boot_Loader);
        Reply(socket, d.From, Encode_Device(Device_Done(*request, 0, "")));
        Log("restart into the boot loader");
    }
}

void TSimulated_Device::Handle_Boot_Loader(IUdp_Socket& socket, const TUdp_Datagram& d)
{
    if (!Answers_In(TDevice_Mode::Boot_Loader)) return;
    if (std::optional<TDevice_Packet> request = Decode_Device(d.Bytes.data(), d.Bytes.size())) {
        if (request->Op == TDevice_Op::Identify) Reply(socket, d.From, Encode_Device(Identity(*request)));
        if (request->Op == TDevice_Op::Go_Boot) Reply(socket, d.From, Encode_Device(Device_Done(*request, 0, "")));
        if (request->Op == TDevice_Op::Go_App) {
            Restart_Into(TDevice_Mode::Application);
            Reply(socket, d.From, Encode_Device(Device_Done(*request, 0, "")));
            Log("restart into the application");
        }
        return;
    }
    std::optional<TTftp_Packet> packet = Decode_Tftp(d.Bytes.data(), d.Bytes.size());
    if (!packet) return;
    if (packet->Op != TTftp_Op::RRQ && packet->Op != TTftp_Op::WRQ) {
        Reply(socket, d.From, Encode_Tftp(Tftp_Error_Packet(TTftp_Error::Illegal_Operation, "a read or write request was expected")));
        return;
    }
    Start_Transfer(d, *packet);
}
