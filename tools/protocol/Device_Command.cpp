#include "protocol/Device_Command.h"

namespace {

void Put_U16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Put_String(std::vector<uint8_t>& out, const std::string& s)
{
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

std::optional<std::string> Get_String(const uint8_t* p, size_t n, size_t& at)
{
    for (size_t i = at; i < n; ++i)
        if (p[i] == 0) {
            std::string s(reinterpret_cast<const char*>(p + at), i - at);
            at = i + 1;
            return s;
        }
    return std::nullopt;
}

bool Known_Op(uint16_t op) { return op >= static_cast<uint16_t>(TDevice_Op::Identify) && op <= static_cast<uint16_t>(TDevice_Op::Done); }

}  // namespace

std::optional<TDevice_Packet> Decode_Device(const uint8_t* p, size_t n)
{
    if (n < 4) return std::nullopt;
    const uint16_t op = static_cast<uint16_t>(p[0] << 8 | p[1]);
    if (!Known_Op(op)) return std::nullopt;
    TDevice_Packet d;
    d.Op = static_cast<TDevice_Op>(op);
    d.Sequence = static_cast<uint16_t>(p[2] << 8 | p[3]);
    size_t at = 4;
    switch (d.Op) {
    case TDevice_Op::Identify:
    case TDevice_Op::Go_Boot:
    case TDevice_Op::Go_App:
        return n == 4 ? std::optional(d) : std::nullopt;
    case TDevice_Op::Identity: {
        std::optional<std::string> code = Get_String(p, n, at);
        std::optional<std::string> version = code ? Get_String(p, n, at) : std::nullopt;
        if (!version || n - at != 2 || p[at] > 1) return std::nullopt;
        d.Device_Code = *code;
        d.Firmware_Version = *version;
        d.Mode = static_cast<TDevice_Mode>(p[at]);
        d.Valid_Images = p[at + 1];
        return d;
    }
    case TDevice_Op::Done: {
        if (n < 7) return std::nullopt;
        const uint16_t answered = static_cast<uint16_t>(p[4] << 8 | p[5]);
        if (!Known_Op(answered)) return std::nullopt;
        d.Answered = static_cast<TDevice_Op>(answered);
        d.Status = p[6];
        at = 7;
        std::optional<std::string> message = Get_String(p, n, at);
        if (!message || at != n) return std::nullopt;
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

bool Answers(const TDevice_Packet& reply, const TDevice_Packet& request)
{
    if (reply.Sequence != request.Sequence) return false;
    if (request.Op == TDevice_Op::Identify) return reply.Op == TDevice_Op::Identity;
    return reply.Op == TDevice_Op::Done && reply.Answered == request.Op;
}
