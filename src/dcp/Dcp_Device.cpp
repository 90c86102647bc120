// A device as its DCP blocks describe it: reading its Identify answer and writing the blocks of one.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Device.h"

#include <algorithm>
#include <cstdio>

#include "dcp/Dcp_Frame_Parts.h"
#include "platform/Big_Endian.h"
#include "platform/Udp_Socket.h"

namespace {

// Translates between TDcp_Device and the blocks of DCP frames, for the side that searches and the
// side that answers. Requests and responses start from Header, which fills the addressing fields,
// and then get their blocks; Reply_To derives a response's header from the request. In the other
// direction, Decode_Identify_Response feeds each block to Read_Block, and Identify_Matches tests
// each filter of a request against a device. Nothing is kept between calls, so the caller supplies
// the Xid that ties an answer to its request.
constexpr uint16_t Signal_Flash = 0x0100;   // signal value: flash once
// Size of the info word that precedes the contents of a response block. Request filters have none,
// so Filter_Matches compares from the first byte while Read_Block skips two.
constexpr size_t Block_Info = 2;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Hex4(uint16_t v)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", v);
    return text;
}

// Fills one part of the device from a response block; false when the block is too short for it.
bool Read_Block(const TDcp_Block& b, TDcp_Device& d)
{
    const std::vector<uint8_t>& v = b.Data;
    if (b.Kind == Dcp_Block::Ip_Parameter) {
        // Two info bytes and three IPv4 addresses make 14; Ip_Suite_At does no length check of its
        // own, so this one must come first.
        if (v.size() < Block_Info + 12) return false;
        d.Ip = Ip_Suite_At(v.data() + Block_Info);
        d.Ip_Info = Get_U16(v.data());
    } else if (b.Kind == Dcp_Block::Name_Of_Station || b.Kind == Dcp_Block::Vendor_Text) {
        if (v.size() < Block_Info) return false;
        // The limit applies to the name alone, without the info word: a block of 242 bytes still
        // passes, one of 243 does not. Vendor text has no such limit here.
        if (b.Kind == Dcp_Block::Name_Of_Station && v.size() - Block_Info > Dcp_Max_Name_Bytes) return false;
        (b.Kind == Dcp_Block::Name_Of_Station ? d.Name_Of_Station : d.Vendor_Text).assign(v.begin() + 2, v.end());
    } else if (b.Kind == Dcp_Block::Device_Id) {
        if (v.size() < Block_Info + 4) return false;
        d.Vendor_Id = Get_U16(v.data() + 2);
        d.Device_Id = Get_U16(v.data() + 4);
    } else if (b.Kind == Dcp_Block::Device_Role) {
        if (v.size() < Block_Info + 1) return false;
        d.Role = v[2];
    }
    // Blocks of other kinds end here too and leave the device unchanged, so an unknown option does
    // not spoil the answer.
    return true;
}

bool Filter_Matches(const TDcp_Block& b, const TDcp_Device& d)
{
    if (b.Kind == Dcp_Block::All_Selector) return true;
    // The comparison is byte for byte, so case counts, and an empty filter matches only a device
    // without a name.
    if (b.Kind == Dcp_Block::Name_Of_Station) return b.Data == Bytes(d.Name_Of_Station);
    // A device without an address holds none that could be asked for.
    if (b.Kind == Dcp_Block::Ip_Parameter)
        return d.Ip && d.Ip->Address != TIPv4{} && b.Data.size() >= 4 && std::equal(d.Ip->Address.begin(), d.Ip->Address.end(), b.Data.begin());
    // Both IDs must be known. They are compared as the four bytes the filter carries: 0x0A8C and
    // 0x4021 become 0A 8C 40 21.
    if (b.Kind == Dcp_Block::Device_Id) return d.Vendor_Id && d.Device_Id && b.Data == Device_Id_Filter(*d.Vendor_Id, *d.Device_Id).Data;
    return false;  // a filter this device does not offer
}

}  // namespace

TDcp_Frame Header(const TMac_Address& to, const TMac_Address& from, uint16_t frame_id, uint8_t service, uint8_t type, uint32_t xid)
{
    TDcp_Frame f;
    f.Destination = to;
    f.Source = from;
    f.Frame_Id = frame_id;
    f.Service_Id = service;
    f.Service_Type = type;
    f.Xid = xid;
    return f;
}

// The asker becomes the destination and the device the source; service ID and Xid are copied so
// that the asker can pair the reply with its request.
TDcp_Frame Reply_To(const TDcp_Frame& request, const TMac_Address& device, uint16_t frame_id)
{
    return Header(request.Source, device, frame_id, request.Service_Id, Dcp_Service::Response, request.Xid);
}

std::vector<uint8_t> With_Info(uint16_t info, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out;
    Put_U16(out, info);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::string Mac_Text(const TMac_Address& mac)
{
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

std::optional<TMac_Address> Parse_Mac_Text(const std::string& text)
{
    // Six pairs of digits and five separators make 17 characters. This fixed length keeps every
    // index in the loop below in range.
    if (text.size() != 17) return std::nullopt;
    TMac_Address mac;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < mac.size(); ++i) {
        const int hi = hex(text[3 * i]), lo = hex(text[3 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // No separator follows the last byte, so it is not looked for there. Each one is judged
        // alone: a text that mixes ":" and "-" is accepted.
        if (i + 1 < mac.size() && text[3 * i + 2] != ':' && text[3 * i + 2] != '-') return std::nullopt;
        mac[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return mac;
}

std::string IPv4_Text(const TIPv4& a)
{
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
}

std::optional<TIPv4> Parse_IPv4(const std::string& text)
{
    const std::optional<uint32_t> a = Parse_IPv4_Address(text);
    if (!a) return std::nullopt;
    return TIPv4{static_cast<uint8_t>(*a >> 24), static_cast<uint8_t>(*a >> 16), static_cast<uint8_t>(*a >> 8), static_cast<uint8_t>(*a)};
}

std::string Device_Text(const TDcp_Device& d)
{
    std::string text = d.Vendor_Text;
    // The IDs appear only as a pair. Without a vendor text the leading space is dropped: "(0x0A8C
    // / 0x4021)".
    if (d.Vendor_Id && d.Device_Id) text += (text.empty() ? "(" : " (") + Hex4(*d.Vendor_Id) + " / " + Hex4(*d.Device_Id) + ")";
    return text;
}

TDcp_Frame Identify_Request(const TMac_Address& source, uint32_t xid, uint16_t response_delay,
                            const std::optional<std::string>& name_filter)
{
    std::vector<TDcp_Block> filters;
    // An empty name is still a filter and asks for stations without a name; only nullopt leaves
    // the list empty and so asks all devices.
    if (name_filter) filters.push_back(Name_Filter(*name_filter));
    return Identify_Request(source, xid, response_delay, std::move(filters));
}

TDcp_Frame Identify_Request(const TMac_Address& source, uint32_t xid, uint16_t response_delay, std::vector<TDcp_Block> filters)
{
    TDcp_Frame f = Header(Dcp_Identify_Group, source, Dcp_Frame_Id::Identify_Request, Dcp_Service::Identify, Dcp_Service::Request, xid);
    f.Response_Delay = response_delay;
    // Filter blocks of a request carry no block info.
    if (filters.empty()) filters.push_back({Dcp_Block::All_Selector, {}});
    f.Blocks = std::move(filters);
    return f;
}

std::vector<uint8_t> Ip_Suite_Bytes(const TDcp_Ip_Suite& ip)
{
    std::vector<uint8_t> out(ip.Address.begin(), ip.Address.end());
    out.insert(out.end(), ip.Mask.begin(), ip.Mask.end());
    out.insert(out.end(), ip.Gateway.begin(), ip.Gateway.end());
    return out;
}

TDcp_Ip_Suite Ip_Suite_At(const uint8_t* p)
{
    // The caller guarantees twelve readable bytes at p, in the order Ip_Suite_Bytes writes them.
    TDcp_Ip_Suite ip;
    std::copy(p, p + 4, ip.Address.begin());
    std::copy(p + 4, p + 8, ip.Mask.begin());
    std::copy(p + 8, p + 12, ip.Gateway.begin());
    return ip;
}

TDcp_Block Name_Filter(const std::string& name) { return {Dcp_Block::Name_Of_Station, Bytes(name)}; }

// The filter carries mask and gateway as well, though Filter_Matches compares only the first four
// bytes, the address.
TDcp_Block Ip_Filter(const TDcp_Ip_Suite& ip) { return {Dcp_Block::Ip_Parameter, Ip_Suite_Bytes(ip)}; }

TDcp_Block Device_Id_Filter(uint16_t vendor_id, uint16_t device_id)
{
    std::vector<uint8_t> ids;
    Put_U16(ids, vendor_id);
    Put_U16(ids, device_id);
    return {Dcp_Block::Device_Id, ids};
}

TDcp_Frame Signal_Request(const TMac_Address& source, const TMac_Address& device, uint32_t xid)
{
    TDcp_Frame f = Header(device, source, Dcp_Frame_Id::Get_Set, Dcp_Service::Set, Dcp_Service::Request, xid);
    std::vector<uint8_t> qualified;
    Put_U16(qualified, 0);  // block qualifier: not kept over a restart
    Put_U16(qualified, Signal_Flash);
    f.Blocks.push_back({Dcp_Block::Control_Signal, qualified});
    return f;
}

TDcp_Frame Identify_Response(const TDcp_Frame& request, const TDcp_Device& device)
{
    TDcp_Frame f = Reply_To(request, device.Mac, Dcp_Frame_Id::Identify_Response);
    // Name and vendor text are sent even when empty; the IP, ID and role blocks only when the
    // device has those values.
    f.Blocks.push_back({Dcp_Block::Name_Of_Station, With_Info(0, Bytes(device.Name_Of_Station))});
    if (device.Ip) f.Blocks.push_back({Dcp_Block::Ip_Parameter, With_Info(device.Ip_Info, Ip_Suite_Bytes(*device.Ip))});
    f.Blocks.push_back({Dcp_Block::Vendor_Text, With_Info(0, Bytes(device.Vendor_Text))});
    if (device.Vendor_Id && device.Device_Id)
        f.Blocks.push_back({Dcp_Block::Device_Id, With_Info(0, Device_Id_Filter(*device.Vendor_Id, *device.Device_Id).Data)});
    // A zero byte follows the role; Read_Block needs only the role itself.
    if (device.Role) f.Blocks.push_back({Dcp_Block::Device_Role, With_Info(0, {*device.Role, 0})});
    return f;
}

TDcp_Frame Signal_Response(const TDcp_Frame& request, const TMac_Address& device)
{
    TDcp_Frame f = Reply_To(request, device, Dcp_Frame_Id::Get_Set);
    // The contents name the option and suboption being answered, then the result, where 0 means no
    // error. Is_Signal_Done checks these same three bytes.
    f.Blocks.push_back({Dcp_Block::Control_Response, {Dcp_Block::Control_Signal.Option, Dcp_Block::Control_Signal.Suboption, 0}});
    return f;
}

std::optional<TDcp_Device> Decode_Identify_Response(const TDcp_Frame& frame)
{
    if (frame.Frame_Id != Dcp_Frame_Id::Identify_Response || frame.Service_Id != Dcp_Service::Identify ||
        frame.Service_Type != Dcp_Service::Response)
        return std::nullopt;
    TDcp_Device d;
    d.Mac = frame.Source;
    // One malformed known block rejects the whole answer, so no half-read device gets out. If a
    // kind occurs twice, the later block overwrites the earlier.
    for (const TDcp_Block& b : frame.Blocks)
        if (!Read_Block(b, d)) return std::nullopt;
    return d;
}

std::optional<TDcp_Device> Decode_Identify_Response(const uint8_t* bytes, size_t size)
{
    const std::optional<TDcp_Frame> frame = Decode_Dcp_Frame(bytes, size);
    return frame ? Decode_Identify_Response(*frame) : std::nullopt;
}

bool Is_Signal_Done(const TDcp_Frame& frame)
{
    if (frame.Frame_Id != Dcp_Frame_Id::Get_Set || frame.Service_Id != Dcp_Service::Set ||
        frame.Service_Type != Dcp_Service::Response)
        return false;
    const TDcp_Block* r = frame.Find(Dcp_Block::Control_Response);
    // The size test must stand before the three reads. A response to another option, or one with a
    // nonzero result, does not count as done.
    return r && r->Data.size() >= 3 && TDcp_Option{r->Data[0], r->Data[1]} == Dcp_Block::Control_Signal && r->Data[2] == 0;
}

bool Identify_Matches(const TDcp_Frame& request, const TDcp_Device& device)
{
    // The test for no blocks matters: all_of is true for an empty range, so such a request would
    // match every device.
    if (request.Frame_Id != Dcp_Frame_Id::Identify_Request || request.Service_Id != Dcp_Service::Identify ||
        request.Service_Type != Dcp_Service::Request || request.Blocks.empty())
        return false;
    // Filters combine as "and": an all selector beside a name that differs still gives no match.
    return std::all_of(request.Blocks.begin(), request.Blocks.end(), [&](const TDcp_Block& b) { return Filter_Matches(b, device); });
}
