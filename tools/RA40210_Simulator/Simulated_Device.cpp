// The simulated converter's network side: its state, its services and the TFTP transfers on its ports.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Simulated_Device.h"

#include <iostream>

#include "RA40210_Simulator/Dcp_Identity.h"
#include "common/UComon_Files.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "dcp/Dcp_Responder.h"
#include "formats/Update_Job_Format.h"
#include "outputs/USaveBincc.h"
#include "platform/Big_Endian.h"
#include "protocol/Device_Options.h"
#include "protocol/Tftp_Options.h"
#include "protocol/Tftp_Transfer.h"

namespace {

constexpr int Service_Poll_Ms = 100;
constexpr int Session_Tries = 5;
constexpr size_t Max_Window_Size = 64;
constexpr size_t Max_Sessions = 16;  // transfers under way at once; a flood gets "busy" rather than threads

// The device options a request may carry; the device acknowledges each that it received.
constexpr const char* Known_Device_Options[] = {
    Device_Option::Address,    Device_Option::Memory, Device_Option::Bank,        Device_Option::Erase,       Device_Option::Protection,
    Device_Option::Protection_Address, Device_Option::Css, Device_Option::Css_Address, Device_Option::Css_Command, Device_Option::Length,
};

// A refusal to send back: the TFTP error, or nothing.
struct TRefusal {
    TTftp_Error Code;
    std::string Message;
};

// The region a request names: by its address option, else by the configurator's file names.
const TRegion* Requested_Region(const TTftp_Packet& request, std::optional<TRefusal>& refusal)
{
    const TRegion* region = nullptr;
    if (std::optional<std::string> address = Find_Option(request.Options, Device_Option::Address)) {
        region = Region_At(static_cast<uint32_t>(Int_Or_Default(*address, -1)));
        if (!region) refusal = TRefusal{TTftp_Error::Access_Violation, "no region starts at " + Printable_Text(*address)};
    } else if (request.File_Name == Bank_File_Name) {
        region = Region_Of_Kind(TRegion_Kind::Configuration);
    } else if (request.File_Name == Firmware_File_Name) {
        region = Region_Of_Kind(TRegion_Kind::Firmware);
    } else {
        refusal = TRefusal{TTftp_Error::File_Not_Found, "no region called " + Printable_Text(request.File_Name)};
    }
    if (!region) return nullptr;
    if (std::optional<std::string> bank = Find_Option(request.Options, Device_Option::Bank)) {
        const TRegion_Kind expected = *bank == "1" ? TRegion_Kind::Firmware : TRegion_Kind::Configuration;
        if ((*bank != "1" && *bank != "2") || region->Kind != expected) {
            refusal = TRefusal{TTftp_Error::Access_Violation, "bank type " + Printable_Text(*bank) + " does not match the region at " + Hex_Text(region->Start)};
            return nullptr;
        }
    }
    return region;
}

void Acknowledge_Device_Options(const TTftp_Packet& request, std::vector<TTftp_Option>& oack)
{
    for (const char* name : Known_Device_Options)
        if (std::optional<std::string> v = Find_Option(request.Options, name)) oack.push_back({name, *v});
}

TTransfer_Params Session_Params(int timeout_s, const TTftp_Agreed& agreed, const std::atomic<bool>& stopping)
{
    TTransfer_Params p;
    p.Cancel = &stopping;
    p.Timeout_Ms = (timeout_s > 0 ? timeout_s : 1) * 1000;
    p.Tries = Session_Tries;
    p.Block_Size = agreed.Block_Size;
    p.Window_Size = agreed.Window_Size;
    return p;
}

// Why the device refuses a write before anything is taken: the region, the code that unlocks it and
// where the code is kept, the size announced.
std::optional<TRefusal> Write_Refusal(const TRegion& region, const TTftp_Packet& request, const TTftp_Agreed& agreed,
                                      const TDevice_Memory& memory, bool refuse_every_code)
{
    if (region.Kind != TRegion_Kind::Firmware && region.Kind != TRegion_Kind::Configuration)
        return TRefusal{TTftp_Error::Access_Violation, std::string("the ") + region.Name + " region cannot be written by a transfer"};
    const TRegion* kept = Region_Of_Kind(TRegion_Kind::Protection);
    if (std::optional<std::string> at = Find_Option(request.Options, Device_Option::Protection_Address)) {
        kept = Region_At(static_cast<uint32_t>(Int_Or_Default(*at, -1)));
        if (!kept || kept->Kind != TRegion_Kind::Protection) return TRefusal{TTftp_Error::Access_Violation, "no protection code is kept at " + *at};
    }
    const std::optional<std::string> code = Find_Option(request.Options, Device_Option::Protection);
    if (refuse_every_code || !code || !memory.Protection_Matches(*kept, *code))
        return TRefusal{TTftp_Error::Access_Violation, code ? "wrong protection code" : "no protection code"};
    if (agreed.Size && region.Kind == TRegion_Kind::Configuration && *agreed.Size != Bank_File_Size)
        return TRefusal{TTftp_Error::Disk_Full, "a configuration image is " + std::to_string(Bank_File_Size) + " bytes, not " + std::to_string(*agreed.Size)};
    if (agreed.Size && *agreed.Size > region.Capacity)
        return TRefusal{TTftp_Error::Disk_Full, "the region at " + Hex_Text(region.Start) + " holds at most " + std::to_string(region.Capacity) + " bytes"};
    return std::nullopt;
}

}  // namespace

TSimulated_Device::TSimulated_Device(const TSimulator_Options& options)
    : options_(options),
      memory_(options.Memory_Dir, options.Protection),
      faults_(options.Loss_Percent, options.Seed, options.Delay_Ms),
      station_(Join_Path(options.Memory_Dir, "station.txt")),
      wanted_address_(options.Address),
      bound_address_(options.Address),
      mode_(options.Start_In_Boot ? TDevice_Mode::Boot_Loader : TDevice_Mode::Application)
{
}

TSimulated_Device::~TSimulated_Device() { Stop(); }

std::vector<TDevice_Service> TSimulated_Device::Services()
{
    const TDatagram_Handler application = [this](IUdp_Socket& socket, const TUdp_Datagram& d) { Handle_Application(socket, d); };
    const TDatagram_Handler boot_loader = [this](IUdp_Socket& socket, const TUdp_Datagram& d) { Handle_Boot_Loader(socket, d); };
    const TDatagram_Handler silent = [](IUdp_Socket&, const TUdp_Datagram&) {};
    return {
        Port_Service("application", options_.App_Port, application),
        Port_Service("boot loader", options_.Boot_Port, options_.Mute_Boot_Port ? silent : boot_loader),
        Port_Service("boot loader (second port)", options_.Boot_Port_Sec, boot_loader),
        {"search", [this] { return Start_Search(); }},
    };
}

TResult<> TSimulated_Device::Start()
{
    Follow_Set_Address();
    for (const TDevice_Service& service : Services())
        if (TResult<> started = service.Start(); !started) return Failure(std::string(service.Name) + ": " + started.error());
    return {};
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
    std::lock_guard<std::mutex> lock(threads_mutex_);
    for (TSession& session : sessions_) session.Thread.join();
    sessions_.clear();
}

uint8_t TSimulated_Device::Take_Set(const TDcp_Set_Contents& set)
{
    if (options_.Refuse_Set) {
        Log("fault: Set refused with block error " + std::to_string(options_.Refuse_Set));
        return static_cast<uint8_t>(options_.Refuse_Set);
    }
    TResult<> kept;
    if (set.Reset_Qualifier) {
        const TDcp_Reset_Mode mode = static_cast<TDcp_Reset_Mode>(*set.Reset_Qualifier >> 1);
        if (mode != TDcp_Reset_Mode::Communication && mode != TDcp_Reset_Mode::All_Data) return Dcp_Block_Error::Suboption_Not_Supported;
        if (mode == TDcp_Reset_Mode::All_Data) kept = memory_.Store(*Region_Of_Kind(TRegion_Kind::Configuration), {});
        if (kept) kept = station_.Reset();
        Log(mode == TDcp_Reset_Mode::All_Data ? "search: reset to factory, all data" : "search: reset to factory");
    } else {
        const TDcp_Assignment& a = set.Assignment;
        kept = station_.Take(a);
        Log(std::string("search: set") + (a.Name_Of_Station ? " name " + *a.Name_Of_Station : "") +
            (a.Ip ? " address " + IPv4_Text(a.Ip->Address) : "") + (a.Permanent ? " (permanent)" : " (temporary)"));
    }
    if (!kept) {
        Log("search: the setting cannot be kept: " + kept.error());
        return Dcp_Block_Error::Resource_Error;
    }
    Follow_Set_Address();
    return Dcp_Block_Error::None;
}

void TSimulated_Device::Follow_Set_Address()
{
    const std::optional<TIPv4> set = station_.Set_Address();
    const uint32_t a = set ? Get_U32(set->data()) : 0;
    wanted_address_ = a ? a : options_.Address;
}

std::unique_ptr<IUdp_Socket> TSimulated_Device::Open_Service_Socket(uint32_t address, uint16_t port, std::string& error)
{
    return With_Faults(Open_Udp_Socket({address, port}, error), faults_);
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
    std::cout << text << std::endl;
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
    std::unique_ptr<IUdp_Socket> socket = Open_Service_Socket(bound_address_, 0, error);
    if (!socket) {
        Log("no socket for a transfer: " + error);
        return;
    }
    if (!Same_Option_Name(request.Mode, Octet_Mode)) {
        TTransfer_Link{*socket, d.From}.Send(Tftp_Error_Packet(TTftp_Error::Illegal_Operation, "only octet mode is served"));
        return;
    }
    const bool write = request.Op == TTftp_Op::WRQ;
    std::lock_guard<std::mutex> lock(threads_mutex_);
    if (stopping_) return;
    Join_Ended_Sessions();
    if (sessions_.size() >= Max_Sessions) {
        TTransfer_Link{*socket, d.From}.Send(Tftp_Error_Packet(TTftp_Error::Not_Defined, "the device is busy with other transfers"));
        return;
    }
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread t([this, write, ended, peer = d.From, request, s = std::move(socket)]() mutable {
        if (write) Write_Session(std::move(s), peer, request);
        else Read_Session(std::move(s), peer, request);
        *ended = true;
    });
    sessions_.push_back({std::move(t), std::move(ended)});
}

void TSimulated_Device::Join_Ended_Sessions()
{
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        if (!*it->Ended) {
            ++it;
            continue;
        }
        it->Thread.join();
        it = sessions_.erase(it);
    }
}

void TSimulated_Device::Write_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request)
{
    std::atomic<bool> silent{false};
    socket = With_Silence(std::move(socket), silent);
    const TTransfer_Link link{*socket, peer};
    std::optional<TRefusal> refusal;
    const TRegion* region = Requested_Region(request, refusal);
    const TTftp_Server_Agreement agreement = Agree_As_Server(request.Options, Tftp_Max_Block_Size, std::nullopt, Max_Window_Size);
    if (region) refusal = Write_Refusal(*region, request, agreement.Agreed, memory_, options_.Refuse_Protection);
    if (refusal) {
        Log("write refused: " + refusal->Message);
        link.Send(Tftp_Error_Packet(refusal->Code, refusal->Message));
        return;
    }
    std::vector<TTftp_Option> oack = agreement.Oack;
    Acknowledge_Device_Options(request, oack);
    if (Find_Option(request.Options, Device_Option::Erase) == "1") (void)memory_.Store(*region, {});
    TTftp_Packet first = oack.empty() ? Tftp_Ack(0) : TTftp_Packet{};
    if (!oack.empty()) {
        first.Op = TTftp_Op::OACK;
        first.Options = oack;
    }
    link.Send(first);

    TReceive_Hooks hooks;
    hooks.On_Block = [&](uint32_t blocks, size_t) {
        if (options_.Stop_After_Blocks && blocks >= static_cast<uint32_t>(options_.Stop_After_Blocks)) {
            Log("fault: stops answering after block " + std::to_string(blocks));
            muted_ = true;
            return false;
        }
        if (options_.Break_After_Blocks && blocks >= static_cast<uint32_t>(options_.Break_After_Blocks)) {
            Log("fault: the write ends after block " + std::to_string(blocks));
            return false;
        }
        if (options_.Restart_After_Blocks && blocks >= static_cast<uint32_t>(options_.Restart_After_Blocks) && !restart_used_.exchange(true)) {
            Log("fault: restarts after block " + std::to_string(blocks) + "; the transfer is lost");
            Restart_Into(TDevice_Mode::Application);
            return false;
        }
        return true;
    };
    hooks.On_Complete = [&](const std::vector<uint8_t>& data) -> std::optional<TTftp_Packet> {
        if (agreement.Agreed.Size && data.size() != *agreement.Agreed.Size)
            return Tftp_Error_Packet(TTftp_Error::Not_Defined, std::to_string(data.size()) + " bytes arrived, " + std::to_string(*agreement.Agreed.Size) +
                                                                   " were announced; the previous image stays in use");
        if (TResult<> sound = memory_.Soundness(*region, data); !sound)
            return Tftp_Error_Packet(TTftp_Error::Not_Defined, std::string("the ") + region->Name + " image is not sound (" + sound.error() +
                                                                   "); the previous image stays in use");
        if (TResult<> r = memory_.Store(*region, data); !r) return Tftp_Error_Packet(TTftp_Error::Disk_Full, r.error());
        if (region->Kind == TRegion_Kind::Configuration) (void)station_.Forget();  // the new image's name and address hold
        if (Find_Option(request.Options, Device_Option::Css) == "1") {
            const TRegion* cell = Region_At(static_cast<uint32_t>(Int_Or_Default(Find_Option(request.Options, Device_Option::Css_Address).value_or(""), -1)));
            const int command = Int_Or_Default(Find_Option(request.Options, Device_Option::Css_Command).value_or(""), -1);
            if (!cell || cell->Kind != TRegion_Kind::Command_Cell || command < 0 || command > 255)
                return Tftp_Error_Packet(TTftp_Error::Access_Violation, "no command cell at the CSS address");
            (void)memory_.Store(*cell, {static_cast<uint8_t>(command)});
        }
        Log(std::string(region->Name) + ": " + std::to_string(data.size()) + " bytes taken into use");
        if (options_.Drop_Last_Ack) {
            Log("fault: the last ACK is lost");
            silent = true;
        }
        return std::nullopt;
    };
    const TTransfer_Params params = Session_Params(agreement.Timeout_S, agreement.Agreed, stopping_);
    std::vector<uint8_t> data;
    const TTransfer_Result r = Receive_Blocks(link, params, first, std::nullopt, region->Capacity, data, hooks);
    if (!r.Ok()) {
        if (r.Kind != TTransfer_Result::Stopped) Log(std::string("write of the ") + region->Name + " broke off: " + r.Message);
        return;
    }
    TTransfer_Params linger = params;
    linger.Timeout_Ms *= 2;
    Linger_After_Last_Ack(link, linger, static_cast<uint16_t>(r.Blocks));
}

void TSimulated_Device::Read_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request)
{
    const TTransfer_Link link{*socket, peer};
    std::optional<TRefusal> refusal;
    const TRegion* region = Requested_Region(request, refusal);
    std::vector<uint8_t> content = region ? memory_.Read(*region) : std::vector<uint8_t>{};
    if (region && content.empty()) refusal = TRefusal{TTftp_Error::File_Not_Found, std::string("the ") + region->Name + " region holds no image"};
    if (refusal) {
        Log("read refused: " + refusal->Message);
        link.Send(Tftp_Error_Packet(refusal->Code, refusal->Message));
        return;
    }
    if (std::optional<std::string> length = Find_Option(request.Options, Device_Option::Length))
        if (std::optional<uint64_t> n = Option_Number(*length, 0, region->Capacity); n && *n < content.size()) content.resize(*n);
    if (options_.Wrong_Read_Back_Byte && *options_.Wrong_Read_Back_Byte < content.size()) {
        content[*options_.Wrong_Read_Back_Byte] ^= 0xFF;
        Log("fault: byte " + std::to_string(*options_.Wrong_Read_Back_Byte) + " of the read is wrong");
    }
    const TTftp_Server_Agreement agreement = Agree_As_Server(request.Options, Tftp_Max_Block_Size, content.size(),
                                                                     // a read that breaks off goes block by block, so it stops where told
                                                                     options_.Break_Read_After_Blocks ? 1 : Max_Window_Size);
    const TTransfer_Params params = Session_Params(agreement.Timeout_S, agreement.Agreed, stopping_);
    std::vector<TTftp_Option> oack = agreement.Oack;
    Acknowledge_Device_Options(request, oack);
    if (!oack.empty()) {
        TTftp_Packet p;
        p.Op = TTftp_Op::OACK;
        p.Options = oack;
        const auto ack_zero = [&](const TUdp_Datagram& d) {
            std::optional<TTftp_Packet> a = Decode_Tftp(d.Bytes.data(), d.Bytes.size());
            return d.From == peer && a && a->Op == TTftp_Op::ACK && a->Block == 0;
        };
        if (!Exchange(*socket, peer, Encode_Tftp(p), params, ack_zero)) return;
    }
    const auto fault = [&](uint32_t blocks, size_t) {
        if (!options_.Break_Read_After_Blocks || blocks < static_cast<uint32_t>(options_.Break_Read_After_Blocks)) return true;
        Log("fault: the read stops after block " + std::to_string(blocks));
        return false;
    };
    const TTransfer_Result r = Send_Blocks(link, params, content, fault);
    if (!r.Ok()) Log(std::string("read of the ") + region->Name + " broke off: " + r.Message);
}
