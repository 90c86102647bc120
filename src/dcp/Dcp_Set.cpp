// DCP Set requests: address, name and reset to factory, their answers and the messages of their errors.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Set.h"

#include <algorithm>

#include "dcp/Dcp_Frame_Parts.h"
#include "platform/Big_Endian.h"

namespace {

constexpr size_t Qualifier = 2;
constexpr size_t Ip_Suite_Size = 12;
constexpr size_t Result_Size = 3;  // option, suboption, error
constexpr uint16_t Keep_Permanent = 0x0001;
constexpr int First_Error_Text = 861;
constexpr int Unanswered_Text = 1060;

uint16_t Qualifier_Of(const TDcp_Block& b) { return Get_U16(b.Data.data()); }

TDcp_Frame Set_Frame(const TMac_Address& source, const TMac_Address& device, uint32_t xid, std::vector<TDcp_Block> blocks)
{
    TDcp_Frame f = Header(device, source, Dcp_Frame_Id::Get_Set, Dcp_Service::Set, Dcp_Service::Request, xid);
    f.Blocks = std::move(blocks);
    f.Blocks.push_back({Dcp_Block::Control_Stop, With_Info(0)});
    return f;
}

}  // namespace

TDcp_Frame Set_Request(const TMac_Address& source, const TMac_Address& device, uint32_t xid, const TDcp_Assignment& a)
{
    const uint16_t keep = a.Permanent ? Keep_Permanent : 0;
    std::vector<TDcp_Block> blocks;
    if (a.Ip) blocks.push_back({Dcp_Block::Ip_Parameter, With_Info(keep, Ip_Suite_Bytes(*a.Ip))});
    if (a.Name_Of_Station)
        blocks.push_back({Dcp_Block::Name_Of_Station, With_Info(keep, {a.Name_Of_Station->begin(), a.Name_Of_Station->end()})});
    return Set_Frame(source, device, xid, std::move(blocks));
}

TDcp_Frame Reset_Request(const TMac_Address& source, const TMac_Address& device, uint32_t xid, TDcp_Reset_Mode mode)
{
    // The reset mode sits above the qualifier's lowest bit.
    const uint16_t qualifier = static_cast<uint16_t>(static_cast<uint16_t>(mode) << 1);
    return Set_Frame(source, device, xid, {{Dcp_Block::Reset_To_Factory, With_Info(qualifier)}});
}

TDcp_Frame Set_Response(const TDcp_Frame& request, const TMac_Address& device, const std::vector<TDcp_Block_Result>& results)
{
    // Always the Set service: Reply_To would echo the request's.
    TDcp_Frame f = Header(request.Source, device, Dcp_Frame_Id::Get_Set, Dcp_Service::Set, Dcp_Service::Response, request.Xid);
    for (const TDcp_Block_Result& r : results) f.Blocks.push_back({Dcp_Block::Control_Response, {r.Kind.Option, r.Kind.Suboption, r.Error}});
    return f;
}

std::optional<std::vector<TDcp_Block_Result>> Decode_Set_Response(const TDcp_Frame& frame)
{
    if (frame.Frame_Id != Dcp_Frame_Id::Get_Set || frame.Service_Id != Dcp_Service::Set || frame.Service_Type != Dcp_Service::Response)
        return std::nullopt;
    std::vector<TDcp_Block_Result> results;
    for (const TDcp_Block& b : frame.Blocks) {
        if (b.Kind != Dcp_Block::Control_Response) continue;
        if (b.Data.size() < Result_Size) return std::nullopt;
        results.push_back({{b.Data[0], b.Data[1]}, b.Data[2]});
    }
    if (results.empty()) return std::nullopt;
    return results;
}

std::optional<std::vector<TDcp_Block_Result>> Decode_Set_Response(const uint8_t* bytes, size_t size)
{
    const std::optional<TDcp_Frame> frame = Decode_Dcp_Frame(bytes, size);
    return frame ? Decode_Set_Response(*frame) : std::nullopt;
}

TDcp_Set_Contents Read_Set_Request(const TDcp_Frame& request)
{
    TDcp_Set_Contents c;
    for (const TDcp_Block& b : request.Blocks) {
        const bool qualified = b.Data.size() >= Qualifier;
        if (b.Kind == Dcp_Block::Ip_Parameter && b.Data.size() >= Qualifier + Ip_Suite_Size) {
            c.Assignment.Ip = Ip_Suite_At(b.Data.data() + Qualifier);
            c.Assignment.Permanent = Qualifier_Of(b) & Keep_Permanent;
        } else if (b.Kind == Dcp_Block::Name_Of_Station && qualified) {
            c.Assignment.Name_Of_Station = std::string(b.Data.begin() + 2, b.Data.end());
            c.Assignment.Permanent = Qualifier_Of(b) & Keep_Permanent;
        } else if (b.Kind == Dcp_Block::Reset_To_Factory && qualified) {
            c.Reset_Qualifier = Qualifier_Of(b);
        } else if (b.Kind != Dcp_Block::Control_Stop) {
            c.Others.push_back(b.Kind);
        }
    }
    return c;
}

std::optional<TDcp_Block_Result> First_Refused(const std::vector<TDcp_Block_Result>& results)
{
    for (const TDcp_Block_Result& r : results)
        if (r.Error != Dcp_Block_Error::None) return r;
    return std::nullopt;
}

std::optional<TDcp_Option> First_Unanswered(const TDcp_Frame& request, const std::vector<TDcp_Block_Result>& results)
{
    for (const TDcp_Block& b : request.Blocks) {
        if (b.Kind == Dcp_Block::Control_Stop) continue;
        if (std::none_of(results.begin(), results.end(), [&](const TDcp_Block_Result& r) { return r.Kind == b.Kind; })) return b.Kind;
    }
    return std::nullopt;
}

std::string Dcp_Set_Message(const TLang_Strings& Lang_Strings, const TDcp_Set_Result& result)
{
    if (result.Send_Error) return Lang_Strings[851] + *result.Send_Error;
    if (!result.Answered) return Lang_Strings[849];
    if (!result.Refused) return result.Unanswered ? Lang_Strings[Unanswered_Text] : "";
    const uint8_t e = result.Refused->Error;
    const uint8_t known = e >= Dcp_Block_Error::Option_Not_Supported && e <= Dcp_Block_Error::In_Operation ? e : Dcp_Block_Error::Local_Reasons;
    return Lang_Strings[First_Error_Text + known - 1];
}
