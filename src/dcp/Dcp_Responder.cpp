// The device's side of DCP: answers to Identify, Signal and Set requests addressed to it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Responder.h"

#include <algorithm>
#include <string>

#include "Build_Settings.h"
#include "common/UComon_Identity.h"

namespace {

constexpr uint8_t Role_Io_Device = 0x01;
constexpr uint64_t Delay_Step_Ms = 10;

uint16_t Build_Id(const char* text) { return static_cast<uint16_t>(std::stoul(text, nullptr, 16)); }

}  // namespace

TDcp_Responder::TDcp_Responder(IRaw_Ethernet_Port& port, TIdentity identity, TOn_Signal on_signal, TOn_Set on_set)
    : port_(port), identity_(std::move(identity)), on_signal_(std::move(on_signal)), on_set_(std::move(on_set)), random_(std::random_device{}())
{
}

std::vector<TDcp_Block_Result> TDcp_Responder::Results_Of_Set(const TDcp_Frame& request)
{
    const TDcp_Set_Contents set = Read_Set_Request(request);
    const bool takes = set.Assignment.Ip || set.Assignment.Name_Of_Station || set.Reset_Qualifier;
    const uint8_t error = !takes ? Dcp_Block_Error::None : on_set_ ? on_set_(set) : Dcp_Block_Error::Suboption_Not_Supported;
    std::vector<TDcp_Block_Result> results;
    for (const TDcp_Block& b : request.Blocks) {
        const bool other = std::find(set.Others.begin(), set.Others.end(), b.Kind) != set.Others.end();
        const bool known_option = b.Kind.Option == Dcp_Block::Ip_Parameter.Option || b.Kind.Option == Dcp_Block::Name_Of_Station.Option ||
                                  b.Kind.Option == Dcp_Block::Control_Stop.Option;
        if (other) results.push_back({b.Kind, known_option ? Dcp_Block_Error::Suboption_Not_Supported : Dcp_Block_Error::Option_Not_Supported});
        else results.push_back({b.Kind, b.Kind == Dcp_Block::Control_Stop ? Dcp_Block_Error::None : error});
    }
    return results;
}

void TDcp_Responder::Handle(const TDcp_Frame& request, uint64_t now_ms)
{
    if (request.Service_Type != Dcp_Service::Request) return;
    TDcp_Device me = identity_();
    me.Mac = port_.Own_Mac();
    if (request.Frame_Id == Dcp_Frame_Id::Identify_Request && Identify_Matches(request, me)) {
        // Answers spread over (factor - 1) x 10 ms, so many devices do not answer at once.
        const uint64_t spread = request.Response_Delay > 1 ? (request.Response_Delay - 1) * Delay_Step_Ms : 0;
        const uint64_t delay = spread ? std::uniform_int_distribution<uint64_t>(0, spread)(random_) : 0;
        due_.push_back({now_ms + delay, Encode_Dcp_Frame(Identify_Response(request, me))});
    } else if (request.Frame_Id == Dcp_Frame_Id::Get_Set && request.Service_Id == Dcp_Service::Set &&
               request.Destination == me.Mac && request.Find(Dcp_Block::Control_Signal)) {
        if (on_signal_) on_signal_(request.Source);
        (void)port_.Send(Encode_Dcp_Frame(Signal_Response(request, me.Mac)));
    } else if (request.Frame_Id == Dcp_Frame_Id::Get_Set && request.Service_Id == Dcp_Service::Set && request.Destination == me.Mac &&
               !request.Blocks.empty()) {
        (void)port_.Send(Encode_Dcp_Frame(Set_Response(request, me.Mac, Results_Of_Set(request))));
    }
}

void TDcp_Responder::Poll(uint64_t now_ms)
{
    while (std::optional<std::vector<uint8_t>> bytes = port_.Receive())
        if (std::optional<TDcp_Frame> frame = Decode_Dcp_Frame(bytes->data(), bytes->size())) Handle(*frame, now_ms);
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->first > now_ms) {
            ++it;
            continue;
        }
        (void)port_.Send(it->second);
        it = due_.erase(it);
    }
}

TDcp_Device Converter_Identity(const std::string& name_of_station, const TDcp_Ip_Suite& ip)
{
    TDcp_Device d;
    d.Name_Of_Station = name_of_station;
    d.Ip = ip;
    d.Ip_Info = ip.Address == TIPv4{} ? 0 : Dcp_Ip_Info::Set;
    d.Vendor_Text = Identity::Device_Code;
    d.Vendor_Id = Build_Id(Build_Settings::Vendor_ID);
    d.Device_Id = Build_Id(Build_Settings::Device_ID);
    d.Role = Role_Io_Device;
    return d;
}

bool Is_Converter(const TDcp_Device& device)
{
    return device.Vendor_Id == Build_Id(Build_Settings::Vendor_ID) && device.Device_Id == Build_Id(Build_Settings::Device_ID);
}
