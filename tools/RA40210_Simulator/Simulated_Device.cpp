// The simulated converter's state and its own requests: application or boot loader, restarts, Identity,
// what the search sees and sets.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Simulated_Device.h"

#include <iostream>

#include "RA40210_Simulator/Dcp_Identity.h"
#include "RA40210_Simulator/Station_Set.h"
#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Printable.h"
#include "platform/Big_Endian.h"
#include "protocol/Tftp_Packet.h"

TSimulated_Device::TSimulated_Device(const TSimulator_Options& options)
    : options_(options),
      memory_(options.Memory_Dir, options.Protection),
      station_(Join_Path(options.Memory_Dir, "station.txt")),
      mode_(options.Start_In_Boot ? TDevice_Mode::Boot_Loader : TDevice_Mode::Application),
      transfers_(options_, memory_, station_, Transfer_Hooks()),
      services_(options_, Handlers())
{
}

TDevice_Handlers TSimulated_Device::Handlers()
{
    return {
        [this](IUdp_Socket& socket, const TUdp_Datagram& d) { Handle_Application(socket, d); },
        [this](IUdp_Socket& socket, const TUdp_Datagram& d) { Handle_Boot_Loader(socket, d); },
        [this] { return Search_Identity(); },
        [this](const TDcp_Set_Contents& set) { return Take_Set(set); },
        [this](const std::string& text) { Log(text); },
    };
}

TTransfer_Hooks TSimulated_Device::Transfer_Hooks()
{
    return {
        [this](const std::string& text) { Log(text); },
        [this] { muted_ = true; },
        [this] { Restart_Into(TDevice_Mode::Application); },
    };
}

TSimulated_Device::~TSimulated_Device() { Stop(); }

TResult<> TSimulated_Device::Start()
{
    if (const std::optional<std::string>& unread = station_.Load_Fault()) Log("station: " + *unread);
    Follow_Set_Address();
    return services_.Start();
}

void TSimulated_Device::Stop()
{
    // The services first: once they have ended, no transfer starts any more.
    services_.Stop();
    transfers_.Stop();
}

void TSimulated_Device::Write_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control)
{
    transfers_.Write_Session(std::move(socket), peer, std::move(request), control);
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

void TSimulated_Device::Start_Transfer(const TUdp_Datagram& d, const TTftp_Packet& request)
{
    std::string error;
    std::unique_ptr<IUdp_Socket> socket = services_.Open_Transfer_Socket(error);
    if (!socket) {
        Log("no socket for a transfer: " + error);
        return;
    }
    transfers_.Start(std::move(socket), d.From, request);
}

TDcp_Device TSimulated_Device::Search_Identity()
{
    return Identity_Of_Image(memory_.Read(*Region_Of_Kind(TRegion_Kind::Configuration)), station_);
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
    services_.Listen_On(a ? a : options_.Address);
}
