// TFTP packets with the option extension: their encoding, decoding and error texts.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Tftp_Packet.h"

#include <cctype>

#include "protocol/Wire_Bytes.h"

namespace {

// Turns TFTP packets into bytes and back. Decode_Tftp checks the layout for each opcode and fills
// only the fields that opcode uses; Encode_Tftp writes those same fields in wire order. The small
// builders at the end prepare packets for the encoder, and the option helpers serve lookups by
// name in either direction. No state is kept between calls.
constexpr const char* Error_Texts[] = {
    "not defined",        "file not found",      "access violation", "disk full or allocation exceeded", "illegal TFTP operation",
    "unknown transfer ID", "file already exists", "no such user",     "option negotiation refused",
};

bool Read_Options(TString_Reader& r, std::vector<TTftp_Option>& options)
{
    while (!r.At_End()) {
        std::optional<std::string> name = r.Next();
        std::optional<std::string> value = name ? r.Next() : std::nullopt;
        // A name without a value, or an empty name, spoils the whole list; an empty value is
        // allowed. With no bytes left at the start the list is simply empty.
        if (!value || name->empty()) return false;
        options.push_back({*name, *value});
    }
    return true;
}

}  // namespace

std::string Tftp_Error_Text(uint16_t code)
{
    // The code is the index, so the texts must stay in the order of TTftp_Error: 8 gives "option
    // negotiation refused", 9 falls through to "error 9".
    if (code < std::size(Error_Texts)) return Error_Texts[code];
    return "error " + std::to_string(code);
}

bool Same_Option_Name(std::string_view a, std::string_view b)
{
    // Equal lengths also keep b[i] in range below.
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char above
    // 127 may have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::optional<std::string> Find_Option(const std::vector<TTftp_Option>& options, std::string_view name)
{
    for (const TTftp_Option& o : options)
        if (Same_Option_Name(o.Name, name)) return o.Value;
    return std::nullopt;
}

std::optional<TTftp_Packet> Decode_Tftp(const uint8_t* bytes, size_t size)
{
    if (size < 2) return std::nullopt;
    const uint16_t op = Get_U16(bytes);
    TTftp_Packet p;
    // Any 16-bit value may be held by the enum, as its underlying type is fixed; an unknown opcode
    // matches no case and ends at the final nullopt.
    p.Op = static_cast<TTftp_Op>(op);
    const uint8_t* body = bytes + 2;
    const size_t n = size - 2;
    switch (p.Op) {
    case TTftp_Op::RRQ:
    case TTftp_Op::WRQ: {
        TString_Reader r(body, n);
        std::optional<std::string> file = r.Next();
        std::optional<std::string> mode = file ? r.Next() : std::nullopt;
        // The mode's text is not checked here, only that it is present.
        if (!mode) return std::nullopt;
        p.File_Name = *file;
        p.Mode = *mode;
        if (!Read_Options(r, p.Options)) return std::nullopt;
        return p;
    }
    case TTftp_Op::DATA:
    case TTftp_Op::ACK:
        // An ACK is exactly 4 bytes in all. DATA may also be just 4: an empty block ends a file
        // whose size is a multiple of the block size.
        if (n < 2 || (p.Op == TTftp_Op::ACK && n != 2)) return std::nullopt;
        p.Block = Get_U16(body);
        p.Data.assign(body + 2, body + n);
        return p;
    case TTftp_Op::ERROR: {
        if (n < 2) return std::nullopt;
        p.Error_Code = Get_U16(body);
        // Some servers leave out the final NUL or pad behind it: the message ends at the first NUL.
        const uint8_t* text = body + 2;
        // Bounded by the datagram as well as by a NUL, so a message without its end is read up to
        // the last byte.
        size_t length = 0;
        while (length < n - 2 && text[length] != 0) ++length;
        p.Error_Message.assign(reinterpret_cast<const char*>(text), length);
        return p;
    }
    case TTftp_Op::OACK: {
        TString_Reader r(body, n);
        if (!Read_Options(r, p.Options)) return std::nullopt;
        return p;
    }
    }
    return std::nullopt;
}

std::vector<uint8_t> Encode_Tftp(const TTftp_Packet& p)
{
    std::vector<uint8_t> out;
    out.reserve(4 + p.Data.size());
    Put_U16(out, static_cast<uint16_t>(p.Op));
    switch (p.Op) {
    case TTftp_Op::RRQ:
    case TTftp_Op::WRQ:
        Put_String(out, p.File_Name);
        Put_String(out, p.Mode);
        // Options follow the mode of a request in the same form as they fill an OACK.
        [[fallthrough]];
    case TTftp_Op::OACK:
        for (const TTftp_Option& o : p.Options) {
            Put_String(out, o.Name);
            Put_String(out, o.Value);
        }
        break;
    case TTftp_Op::DATA:
    case TTftp_Op::ACK:
        Put_U16(out, p.Block);
        // Data must be empty for an ACK, as Tftp_Ack leaves it; extra bytes would make Decode_Tftp
        // reject the packet.
        out.insert(out.end(), p.Data.begin(), p.Data.end());
        break;
    case TTftp_Op::ERROR:
        Put_U16(out, p.Error_Code);
        Put_String(out, p.Error_Message);
        break;
    }
    return out;
}

TTftp_Packet Tftp_Data(uint16_t block, const uint8_t* bytes, size_t size)
{
    TTftp_Packet p;
    p.Op = TTftp_Op::DATA;
    p.Block = block;
    // The bytes are copied, so the packet does not depend on the caller's buffer afterwards.
    p.Data.assign(bytes, bytes + size);
    return p;
}

TTftp_Packet Tftp_Ack(uint16_t block)
{
    TTftp_Packet p;
    p.Op = TTftp_Op::ACK;
    p.Block = block;
    return p;
}

TTftp_Packet Tftp_Error_Packet(TTftp_Error code, const std::string& message)
{
    TTftp_Packet p;
    p.Op = TTftp_Op::ERROR;
    p.Error_Code = static_cast<uint16_t>(code);
    p.Error_Message = message;
    return p;
}

TTftp_Packet Tftp_Request(TTftp_Op op, const std::string& file_name, std::vector<TTftp_Option> options)
{
    TTftp_Packet p;
    p.Op = op;
    p.File_Name = file_name;
    p.Mode = Octet_Mode;
    p.Options = std::move(options);
    return p;
}
