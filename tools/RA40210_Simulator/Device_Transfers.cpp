// The simulated boot loader's TFTP transfers: a write taken into use only whole and sound, a read of a region,
// each on a session of its own, with the faults of the table struck where they strike.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Device_Transfers.h"

#include <utility>

#include "RA40210_Simulator/Faulty_Socket.h"
#include "RA40210_Simulator/Transfer_Requests.h"
#include "common/UComon_Text.h"
#include "protocol/Device_Options.h"
#include "protocol/Tftp_Options.h"
#include "protocol/Tftp_Transfer.h"

namespace {

constexpr size_t Max_Window_Size = 64;

TTftp_Packet First_Answer(const std::vector<TTftp_Option>& oack)
{
    if (oack.empty()) return Tftp_Ack(0);
    TTftp_Packet p;
    p.Op = TTftp_Op::OACK;
    p.Options = oack;
    return p;
}

}  // namespace

TDevice_Transfers::TDevice_Transfers(const TSimulator_Options& options, TDevice_Memory& memory, TStation_Settings& station, TTransfer_Hooks device)
    : options_(options), memory_(memory), station_(station), device_(std::move(device)), faults_(options)
{
}

void TDevice_Transfers::Start(std::unique_ptr<IUdp_Socket> socket, const TUdp_Endpoint& peer, const TTftp_Packet& request)
{
    if (!Same_Option_Name(request.Mode, Octet_Mode)) {
        TTransfer_Link{*socket, peer}.Send(Tftp_Error_Packet(TTftp_Error::Illegal_Operation, "only octet mode is served"));
        return;
    }
    // The socket stays here until the session has started, so a refusal can still use it.
    auto shared = std::make_shared<std::unique_ptr<IUdp_Socket>>(std::move(socket));
    const bool write = request.Op == TTftp_Op::WRQ;
    const TTransfer_Sessions::TStart started = sessions_.Start([this, write, shared, peer, request](TSession_Control& control) {
        if (write) Write_Session(std::move(*shared), peer, request, control);
        else Read_Session(std::move(*shared), peer, request, control);
    });
    if (started == TTransfer_Sessions::TStart::Busy)
        TTransfer_Link{**shared, peer}.Send(Tftp_Error_Packet(TTftp_Error::Not_Defined, "the device is busy with other transfers"));
}

bool TDevice_Transfers::Play(const TTransfer_Fault& fault, uint32_t number)
{
    device_.Log_Line(TTransfer_Faults::Log_Line(fault, number));
    if (fault.Effect == TFault_Effect::Mute_Device) device_.Mute();
    if (fault.Effect == TFault_Effect::Restart_Device) device_.Restart_Application();
    return false;
}

std::optional<TTftp_Packet> TDevice_Transfers::Take_Image(const TRegion& region, const TTftp_Packet& request, const std::vector<uint8_t>& data)
{
    if (TResult<> sound = memory_.Soundness(region, data); !sound)
        return Tftp_Error_Packet(TTftp_Error::Not_Defined, std::string("the ") + region.Name + " image is not sound (" + sound.error() +
                                                               "); the previous image stays in use");
    if (TResult<> r = memory_.Store(region, data); !r) return Tftp_Error_Packet(TTftp_Error::Disk_Full, r.error());
    // The new image's name and address hold again.
    if (region.Kind == TRegion_Kind::Configuration)
        if (TResult<> r = station_.Forget(); !r) return Tftp_Error_Packet(TTftp_Error::Disk_Full, "the name and address that were set stay: " + r.error());
    if (Find_Option(request.Options, Device_Option::Css) == "1") {
        const TRegion* cell = Region_At(static_cast<uint32_t>(Int_Or_Default(Find_Option(request.Options, Device_Option::Css_Address).value_or(""), -1)));
        const int command = Int_Or_Default(Find_Option(request.Options, Device_Option::Css_Command).value_or(""), -1);
        if (!cell || cell->Kind != TRegion_Kind::Command_Cell || command < 0 || command > 255)
            return Tftp_Error_Packet(TTftp_Error::Access_Violation, "no command cell at the CSS address");
        if (TResult<> r = memory_.Store(*cell, {static_cast<uint8_t>(command)}); !r)
            return Tftp_Error_Packet(TTftp_Error::Disk_Full, "the command was not kept: " + r.error());
    }
    device_.Log_Line(std::string(region.Name) + ": " + std::to_string(data.size()) + " bytes taken into use");
    return std::nullopt;
}

void TDevice_Transfers::Write_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control)
{
    std::atomic<bool> silent{false};
    socket = With_Silence(std::move(socket), silent);
    const TTransfer_Link link{*socket, peer};
    std::optional<TRefusal> refusal;
    const TRegion* region = Requested_Region(request, refusal);
    const TTftp_Server_Agreement agreement = Agree_As_Server(request.Options, Tftp_Max_Block_Size, std::nullopt, Max_Window_Size);
    uint32_t number = 0;
    const TTransfer_Fault* refusing = faults_.Striking(TFault_Moment::Write_Request, 0, number);
    if (region) refusal = Write_Refusal(*region, request, agreement.Agreed, memory_, refusing != nullptr);
    if (!refusal && Find_Option(request.Options, Device_Option::Erase) == "1")
        if (TResult<> erased = memory_.Store(*region, {}); !erased)
            refusal = TRefusal{TTftp_Error::Disk_Full, std::string("the ") + region->Name + " region cannot be erased: " + erased.error()};
    if (refusal) {
        device_.Log_Line("write refused: " + refusal->Message);
        link.Send(Tftp_Error_Packet(refusal->Code, refusal->Message));
        return;
    }
    std::vector<TTftp_Option> oack = agreement.Oack;
    Acknowledge_Device_Options(request, oack);
    const TTftp_Packet first = First_Answer(oack);
    link.Send(first);

    TReceive_Hooks hooks;
    hooks.On_Block = [&](uint32_t blocks, size_t) {
        const TTransfer_Fault* f = faults_.Striking(TFault_Moment::Write_Block, blocks, number);
        return !f || Play(*f, number);
    };
    hooks.On_Complete = [&](const std::vector<uint8_t>& data) -> std::optional<TTftp_Packet> {
        if (agreement.Agreed.Size && data.size() != *agreement.Agreed.Size)
            return Tftp_Error_Packet(TTftp_Error::Not_Defined, std::to_string(data.size()) + " bytes arrived, " + std::to_string(*agreement.Agreed.Size) +
                                                                   " were announced; the previous image stays in use");
        if (std::optional<TTftp_Packet> error = Take_Image(*region, request, data)) return error;
        if (const TTransfer_Fault* f = faults_.Striking(TFault_Moment::Write_Taken, 0, number)) {
            device_.Log_Line(TTransfer_Faults::Log_Line(*f, number));
            silent = true;
        }
        return std::nullopt;
    };
    const TTransfer_Params params = Session_Params(agreement.Timeout_S, agreement.Agreed, control.Cancel);
    std::vector<uint8_t> data;
    const TTransfer_Result r = Receive_Blocks(link, params, first, std::nullopt, region->Capacity, data, hooks);
    if (!r.Ok()) {
        if (r.Kind != TTransfer_Result::Stopped) device_.Log_Line(std::string("write of the ") + region->Name + " broke off: " + r.Message);
        return;
    }
    // The last ACK is out: the session only dallies for a repeated last block and no longer counts as a transfer.
    control.State = TSession_State::Dallying;
    TTransfer_Params linger = params;
    linger.Timeout_Ms *= 2;
    Linger_After_Last_Ack(link, linger, static_cast<uint16_t>(r.Blocks));
}

void TDevice_Transfers::Read_Session(std::unique_ptr<IUdp_Socket> socket, TUdp_Endpoint peer, TTftp_Packet request, TSession_Control& control)
{
    const TTransfer_Link link{*socket, peer};
    std::optional<TRefusal> refusal;
    const TRegion* region = Requested_Region(request, refusal);
    std::vector<uint8_t> content = region ? memory_.Read(*region) : std::vector<uint8_t>{};
    if (region && content.empty()) refusal = TRefusal{TTftp_Error::File_Not_Found, std::string("the ") + region->Name + " region holds no image"};
    if (refusal) {
        device_.Log_Line("read refused: " + refusal->Message);
        link.Send(Tftp_Error_Packet(refusal->Code, refusal->Message));
        return;
    }
    if (std::optional<std::string> length = Find_Option(request.Options, Device_Option::Length))
        if (std::optional<uint64_t> n = Option_Number(*length, 0, region->Capacity); n && *n < content.size()) content.resize(*n);
    uint32_t number = 0;
    if (const TTransfer_Fault* f = faults_.Striking(TFault_Moment::Read_Content, static_cast<uint32_t>(content.size()), number)) {
        content[number] ^= 0xFF;
        device_.Log_Line(TTransfer_Faults::Log_Line(*f, number));
    }
    const TTftp_Server_Agreement agreement = Agree_As_Server(request.Options, Tftp_Max_Block_Size, content.size(),
                                                                     // a read that breaks off goes block by block, so it stops where told
                                                                     options_.Break_Read_After_Blocks ? 1 : Max_Window_Size);
    const TTransfer_Params params = Session_Params(agreement.Timeout_S, agreement.Agreed, control.Cancel);
    std::vector<TTftp_Option> oack = agreement.Oack;
    Acknowledge_Device_Options(request, oack);
    if (!oack.empty()) {
        const auto ack_zero = [&](const TUdp_Datagram& d) {
            std::optional<TTftp_Packet> a = Decode_Tftp(d.Bytes.data(), d.Bytes.size());
            return d.From == peer && a && a->Op == TTftp_Op::ACK && a->Block == 0;
        };
        if (!Exchange(*socket, peer, Encode_Tftp(First_Answer(oack)), params, ack_zero)) return;
    }
    const auto fault = [&](uint32_t blocks, size_t) {
        const TTransfer_Fault* f = faults_.Striking(TFault_Moment::Read_Block, blocks, number);
        return !f || Play(*f, number);
    };
    const TTransfer_Result r = Send_Blocks(link, params, content, fault);
    if (!r.Ok()) device_.Log_Line(std::string("read of the ") + region->Name + " broke off: " + r.Message);
}
