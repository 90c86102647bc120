// The converter's own requests beside TFTP: identify, restart into the boot loader and back, and their bytes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Device_Command.h"

#include "protocol/Wire_Bytes.h"

namespace {

// Translates between TDevice_Packet and the bytes of a datagram, and pairs replies with requests.
// A packet starts with a 16-bit opcode and a 16-bit sequence number; Identity and Done carry
// further fields, which Encode_Device writes in the order Decode_Device reads them, so the two
// have to change together. Decoding is strict: a wrong length or an unknown opcode gives no
// packet. Device_Done copies from the request what Answers later compares.
constexpr size_t Summary_Bytes = 8;

// Relies on the opcodes being contiguous from Identify to Done; one added outside those ends would
// be refused until the bounds are moved.
bool Known_Op(uint16_t op) { return op >= static_cast<uint16_t>(TDevice_Op::Identify) && op <= static_cast<uint16_t>(TDevice_Op::Done); }

}  // namespace

std::optional<TDevice_Packet> Decode_Device(const uint8_t* p, size_t n)
{
    if (n < 4) return std::nullopt;
    const uint16_t op = Get_U16(p);
    if (!Known_Op(op)) return std::nullopt;
    TDevice_Packet d;
    d.Op = static_cast<TDevice_Op>(op);
    d.Sequence = Get_U16(p + 2);
    switch (d.Op) {
    case TDevice_Op::Identify:
    case TDevice_Op::Go_Boot:
    case TDevice_Op::Go_App:
        // These requests are the header alone, so trailing bytes make them invalid.
        return n == 4 ? std::optional(d) : std::nullopt;
    case TDevice_Op::Identity: {
        TString_Reader r(p + 4, n - 4);
        std::optional<std::string> code = r.Next();
        std::optional<std::string> version = code ? r.Next() : std::nullopt;
        const size_t at = 4 + r.Position();
        // The per-region summaries came later: a reply without them is still an Identity.
        const size_t with_images = 2 + Identity_Regions * Summary_Bytes;
        // After the strings come either 2 bytes (mode and valid images) or 2 + 2 * 8 = 18 with the
        // summaries. The length tests stand before p[at], which keeps that read inside the packet,
        // and a mode above 1 is refused before the cast.
        if (!version || (n - at != 2 && n - at != with_images) || p[at] > 1) return std::nullopt;
        d.Device_Code = *code;
        d.Firmware_Version = *version;
        d.Mode = static_cast<TDevice_Mode>(p[at]);
        d.Valid_Images = p[at + 1];
        // Runs not at all for the short form and twice for the long one; each step takes a 4-byte
        // size and a 4-byte checksum.
        for (size_t i = at + 2; i < n; i += Summary_Bytes) d.Images.push_back({Get_U32(p + i), Get_U32(p + i + 4)});
        return d;
    }
    case TDevice_Op::Done: {
        // The header's 4 bytes, 2 for the answered opcode and 1 for the status; the message starts
        // at byte 7.
        if (n < 7) return std::nullopt;
        const uint16_t answered = Get_U16(p + 4);
        if (!Known_Op(answered)) return std::nullopt;
        d.Answered = static_cast<TDevice_Op>(answered);
        d.Status = p[6];
        TString_Reader r(p + 7, n - 7);
        std::optional<std::string> message = r.Next();
        // The message has to end exactly where the datagram does.
        if (!message || !r.At_End()) return std::nullopt;
        d.Message = *message;
        return d;
    }
    }
    return std::nullopt;
}

std::vector<uint8_t> Encode_Device(const TDevice_Packet& d)
{
    std::vector<uint8_t> out;
    Put_U16(out, static_cast<uint16_t>(d.Op));
    Put_U16(out, d.Sequence);
    if (d.Op == TDevice_Op::Identity) {
        Put_String(out, d.Device_Code);
        Put_String(out, d.Firmware_Version);
        out.push_back(static_cast<uint8_t>(d.Mode));
        out.push_back(d.Valid_Images);
        // Writes as many summaries as it is given, but Decode_Device accepts none or
        // Identity_Regions of them.
        for (const TImage_Summary& image : d.Images) {
            Put_U32(out, image.Size);
            Put_U32(out, image.Checksum);
        }
    } else if (d.Op == TDevice_Op::Done) {
        Put_U16(out, static_cast<uint16_t>(d.Answered));
        out.push_back(d.Status);
        Put_String(out, d.Message);
    }
    return out;
}

TDevice_Packet Device_Request(TDevice_Op op, uint16_t sequence)
{
    TDevice_Packet d;
    d.Op = op;
    d.Sequence = sequence;
    return d;
}

TDevice_Packet Device_Done(const TDevice_Packet& request, uint8_t status, const std::string& message)
{
    TDevice_Packet d;
    d.Op = TDevice_Op::Done;
    d.Sequence = request.Sequence;
    d.Answered = request.Op;
    d.Status = status;
    d.Message = message;
    return d;
}

// The sequence alone is not enough: a Done for Go_App with sequence 7 does not answer a Go_Boot
// with sequence 7. An Identify is answered by an Identity, not by a Done.
bool Answers(const TDevice_Packet& reply, const TDevice_Packet& request)
{
    if (reply.Sequence != request.Sequence) return false;
    if (request.Op == TDevice_Op::Identify) return reply.Op == TDevice_Op::Identity;
    return reply.Op == TDevice_Op::Done && reply.Answered == request.Op;
}
