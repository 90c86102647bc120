// The controller's side of DCP: Identify, Signal and the wait for the answers of one transaction.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Search.h"

#include <algorithm>
#include <functional>
#include <random>

namespace {

constexpr int Wait_Step_Ms = 10;

// Receives until the window has passed or take() says it has what it wanted; frames that are not DCP,
// not for us or of another transaction are dropped here.
void Listen(const TDcp_Link& link, uint32_t xid, uint64_t window_ms, const std::function<bool(const TDcp_Frame&)>& take)
{
    const uint64_t start = link.Clock.Now_Ms();
    for (;;) {
        while (std::optional<std::vector<uint8_t>> bytes = link.Port.Receive()) {
            const std::optional<TDcp_Frame> frame = Decode_Dcp_Frame(bytes->data(), bytes->size());
            if (!frame || frame->Xid != xid || frame->Destination != link.Port.Own_Mac()) continue;
            if (take(*frame)) return;
        }
        if (link.Clock.Now_Ms() - start >= window_ms || (link.Stop && *link.Stop)) return;
        link.Pump.Process_Events(Wait_Step_Ms);
    }
}

// Sends the request; false, with the system's reason in send_error, when it could not be sent.
bool Sent(const TDcp_Link& link, const TDcp_Frame& request, std::optional<std::string>& send_error)
{
    const TResult<> sent = link.Port.Send(Encode_Dcp_Frame(request));
    if (!sent) send_error = sent.error();
    return sent.ok();
}

}  // namespace

uint32_t Next_Dcp_Xid()
{
    static uint32_t next = std::random_device{}();
    return ++next;
}

void Merge_Device(std::vector<TDcp_Device>& devices, const TDcp_Device& device)
{
    auto it = std::find_if(devices.begin(), devices.end(), [&](const TDcp_Device& d) { return d.Mac == device.Mac; });
    if (it == devices.end()) {
        devices.push_back(device);
        return;
    }
    if (!device.Name_Of_Station.empty()) it->Name_Of_Station = device.Name_Of_Station;
    if (!device.Vendor_Text.empty()) it->Vendor_Text = device.Vendor_Text;
    if (device.Ip) it->Ip = device.Ip;
    if (device.Vendor_Id) it->Vendor_Id = device.Vendor_Id;
    if (device.Device_Id) it->Device_Id = device.Device_Id;
    if (device.Role) it->Role = device.Role;
}

namespace {

// name: the name the filters ask for, when they ask for one.
TDcp_Identify_Result Identify_With(const TDcp_Link& link, std::vector<TDcp_Block> filters, const std::optional<std::string>& name = {})
{
    const uint32_t xid = Next_Dcp_Xid();
    const TDcp_Frame request = Identify_Request(link.Port.Own_Mac(), xid, Dcp_Response_Delay_Factor, std::move(filters));
    TDcp_Identify_Result result;
    if (!Sent(link, request, result.Send_Error)) return result;
    Listen(link, xid, Dcp_Identify_Window_Ms, [&](const TDcp_Frame& frame) {
        // A device that ignores the name filter is not the one asked for.
        std::optional<TDcp_Device> d = Decode_Identify_Response(frame);
        if (d && (!name || d->Name_Of_Station == *name)) Merge_Device(result.Devices, *d);
        return false;
    });
    return result;
}

}  // namespace

TDcp_Identify_Result Dcp_Identify(const TDcp_Link& link, const std::optional<std::string>& name)
{
    std::vector<TDcp_Block> filters;
    if (name) filters.push_back(Name_Filter(*name));
    return Identify_With(link, std::move(filters), name);
}

std::optional<TDcp_Device> Dcp_Address_Holder(const TDcp_Link& link, const TDcp_Ip_Suite& ip, const TMac_Address& except)
{
    for (const TDcp_Device& d : Identify_With(link, {Ip_Filter(ip)}).Devices)
        if (d.Mac != except) return d;
    return std::nullopt;
}

TDcp_Signal_Result Dcp_Signal(const TDcp_Link& link, const TMac_Address& device)
{
    const uint32_t xid = Next_Dcp_Xid();
    TDcp_Signal_Result result;
    if (!Sent(link, Signal_Request(link.Port.Own_Mac(), device, xid), result.Send_Error)) return result;
    Listen(link, xid, Dcp_Signal_Window_Ms, [&](const TDcp_Frame& frame) {
        result.Confirmed = frame.Source == device && Is_Signal_Done(frame);
        return result.Confirmed;
    });
    return result;
}

TDcp_Set_Result Dcp_Set(const TDcp_Link& link, TDcp_Frame request)
{
    request.Source = link.Port.Own_Mac();
    request.Xid = Next_Dcp_Xid();
    TDcp_Set_Result result;
    bool complete = false;
    for (int attempt = 0; attempt < Dcp_Set_Tries && !complete; ++attempt) {
        if (!Sent(link, request, result.Send_Error)) return result;
        Listen(link, request.Xid, Dcp_Set_Window_Ms / Dcp_Set_Tries, [&](const TDcp_Frame& frame) {
            if (frame.Source != request.Destination) return false;
            const std::optional<std::vector<TDcp_Block_Result>> results = Decode_Set_Response(frame);
            if (!results) return false;
            result.Answered = true;
            result.Refused = First_Refused(*results);
            result.Unanswered = First_Unanswered(request, *results);
            // A refusal is final; an answer that leaves a block out may be followed by a whole one.
            complete = result.Refused || !result.Unanswered;
            return complete;
        });
        if (link.Stop && *link.Stop) break;
    }
    return result;
}
