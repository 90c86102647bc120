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
        if (link.Clock.Now_Ms() - start >= window_ms) return;
        link.Pump.Process_Events(Wait_Step_Ms);
    }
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

std::optional<std::vector<TDcp_Device>> Dcp_Identify(const TDcp_Link& link, const std::optional<std::string>& name)
{
    const uint32_t xid = Next_Dcp_Xid();
    const TDcp_Frame request = Identify_Request(link.Port.Own_Mac(), xid, Dcp_Response_Delay_Factor, name);
    if (!link.Port.Send(Encode_Dcp_Frame(request))) return std::nullopt;
    std::vector<TDcp_Device> devices;
    Listen(link, xid, Dcp_Identify_Window_Ms, [&](const TDcp_Frame& frame) {
        if (std::optional<TDcp_Device> d = Decode_Identify_Response(frame)) Merge_Device(devices, *d);
        return false;
    });
    return devices;
}

TDcp_Signal_Result Dcp_Signal(const TDcp_Link& link, const TMac_Address& device)
{
    const uint32_t xid = Next_Dcp_Xid();
    if (!link.Port.Send(Encode_Dcp_Frame(Signal_Request(link.Port.Own_Mac(), device, xid)))) return TDcp_Signal_Result::Not_Sent;
    bool done = false;
    Listen(link, xid, Dcp_Signal_Window_Ms, [&](const TDcp_Frame& frame) {
        done = frame.Source == device && Is_Signal_Done(frame);
        return done;
    });
    return done ? TDcp_Signal_Result::Done : TDcp_Signal_Result::Silent;
}
