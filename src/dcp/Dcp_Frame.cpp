// Encoding and decoding of DCP frames: Ethernet header, VLAN tag, service header and blocks.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Frame.h"

#include <algorithm>

#include "platform/Big_Endian.h"

namespace {

// Converts between TDcp_Frame and the bytes of an Ethernet frame. Encoding appends header and
// blocks to one buffer and fills in the data length last; decoding moves an offset forward and
// checks the remaining size before each read, giving nullopt at the first mismatch. The decoder
// accepts a VLAN tag, which the encoder does not write.
constexpr size_t Mac_Size = 6;
constexpr size_t Ethernet_Header = 14;
constexpr size_t Vlan_Tag = 4;
constexpr size_t Dcp_Header = 12;  // frame ID, service ID and type, Xid, delay, data length
constexpr size_t Block_Header = 4;
constexpr size_t Min_Frame = 60;
constexpr uint16_t Vlan_Type = 0x8100;

}  // namespace

// The pointer leads into Blocks, so it holds only until that vector changes; of several blocks of
// a kind the first is found.
const TDcp_Block* TDcp_Frame::Find(TDcp_Option kind) const
{
    auto it = std::find_if(Blocks.begin(), Blocks.end(), [&](const TDcp_Block& b) { return b.Kind == kind; });
    return it == Blocks.end() ? nullptr : &*it;
}

std::vector<uint8_t> Encode_Dcp_Frame(const TDcp_Frame& frame)
{
    std::vector<uint8_t> out(frame.Destination.begin(), frame.Destination.end());
    out.insert(out.end(), frame.Source.begin(), frame.Source.end());
    Put_U16(out, Dcp_Ether_Type);
    Put_U16(out, frame.Frame_Id);
    out.push_back(frame.Service_Id);
    out.push_back(frame.Service_Type);
    Put_U16(out, static_cast<uint16_t>(frame.Xid >> 16));
    Put_U16(out, static_cast<uint16_t>(frame.Xid));
    Put_U16(out, frame.Response_Delay);
    // An offset, not a pointer, because out may reallocate as it grows.
    const size_t length_at = out.size();
    Put_U16(out, 0);
    for (const TDcp_Block& b : frame.Blocks) {
        out.push_back(b.Kind.Option);
        out.push_back(b.Kind.Suboption);
        // The length leaves out the padding byte: three data bytes are written as length 3 but
        // take up four.
        Put_U16(out, static_cast<uint16_t>(b.Data.size()));
        out.insert(out.end(), b.Data.begin(), b.Data.end());
        if (b.Data.size() % 2) out.push_back(0);
    }
    // Taken before the frame is filled up to Min_Frame, so the filler is not counted; the 2 is the
    // length field itself.
    const size_t data_length = out.size() - length_at - 2;
    Set_U16(out.data() + length_at, static_cast<uint16_t>(data_length));
    if (out.size() < Min_Frame) out.resize(Min_Frame, 0);
    return out;
}

std::optional<TDcp_Frame> Decode_Dcp_Frame(const uint8_t* bytes, size_t size)
{
    if (size < Ethernet_Header) return std::nullopt;
    TDcp_Frame f;
    std::copy(bytes, bytes + Mac_Size, f.Destination.begin());
    std::copy(bytes + Mac_Size, bytes + 2 * Mac_Size, f.Source.begin());
    size_t at = 2 * Mac_Size;
    if (Get_U16(bytes + at) == Vlan_Type) {
        at += Vlan_Tag;
        if (size < at + 2) return std::nullopt;
    }
    if (Get_U16(bytes + at) != Dcp_Ether_Type) return std::nullopt;
    at += 2;
    if (size - at < Dcp_Header) return std::nullopt;
    const uint8_t* p = bytes + at;
    f.Frame_Id = Get_U16(p);
    f.Service_Id = p[2];
    f.Service_Type = p[3];
    f.Xid = Get_U32(p + 4);
    f.Response_Delay = Get_U16(p + 8);
    const size_t data_length = Get_U16(p + 10);
    at += Dcp_Header;
    // Surplus bytes are fine: short frames arrive with filler at the end.
    if (size - at < data_length) return std::nullopt;
    const uint8_t* data = bytes + at;
    size_t k = 0;
    // k never passes data_length, so the unsigned subtractions below cannot wrap. With five data
    // bytes and data_length 9, the next position 10 is capped to 9.
    while (k < data_length) {
        if (data_length - k < Block_Header) return std::nullopt;
        const size_t length = Get_U16(data + k + 2);
        const size_t start = k + Block_Header;
        if (data_length - start < length) return std::nullopt;
        f.Blocks.push_back({{data[k], data[k + 1]}, std::vector<uint8_t>(data + start, data + start + length)});
        // The padding byte of an odd block may be left off at the very end.
        k = std::min(data_length, start + length + length % 2);
    }
    return f;
}
