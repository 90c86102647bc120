// What a read or write request names and asks, and why the device refuses it before anything is taken.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Transfer_Requests.h"

#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "formats/Update_Job_Format.h"
#include "outputs/USaveBincc.h"
#include "protocol/Device_Options.h"

namespace {

constexpr int Session_Tries = 5;

// The device options a request may carry; the device acknowledges each that it received.
constexpr const char* Known_Device_Options[] = {
    Device_Option::Address,    Device_Option::Memory, Device_Option::Bank,        Device_Option::Erase,       Device_Option::Protection,
    Device_Option::Protection_Address, Device_Option::Css, Device_Option::Css_Address, Device_Option::Css_Command, Device_Option::Length,
};

// The protection region the request names as where its code is kept; the refusal otherwise.
std::optional<TRefusal> Protection_Region_Refusal(const TTftp_Packet& request, const TRegion*& kept)
{
    const std::optional<std::string> at = Find_Option(request.Options, Device_Option::Protection_Address);
    if (!at) return TRefusal{TTftp_Error::Access_Violation, "no protection address (protaddr) was given"};
    kept = Region_At(static_cast<uint32_t>(Int_Or_Default(*at, -1)));
    if (!kept || kept->Kind != TRegion_Kind::Protection) return TRefusal{TTftp_Error::Access_Violation, "no protection code is kept at " + Printable_Text(*at)};
    return std::nullopt;
}

}  // namespace

const TRegion* Requested_Region(const TTftp_Packet& request, std::optional<TRefusal>& refusal)
{
    const TRegion* region = nullptr;
    if (std::optional<std::string> address = Find_Option(request.Options, Device_Option::Address)) {
        region = Region_At(static_cast<uint32_t>(Int_Or_Default(*address, -1)));
        if (!region) refusal = TRefusal{TTftp_Error::Access_Violation, "no region starts at " + Printable_Text(*address)};
    } else if (request.File_Name == Bank_File_Name) {
        region = Region_Of_Kind(TRegion_Kind::Configuration);
    } else if (request.File_Name == Firmware_File_Name) {
        region = Region_Of_Kind(TRegion_Kind::Firmware);
    } else {
        refusal = TRefusal{TTftp_Error::File_Not_Found, "no region called " + Printable_Text(request.File_Name)};
    }
    if (!region) return nullptr;
    if (std::optional<std::string> bank = Find_Option(request.Options, Device_Option::Bank)) {
        const TRegion_Kind expected = *bank == "1" ? TRegion_Kind::Firmware : TRegion_Kind::Configuration;
        if ((*bank != "1" && *bank != "2") || region->Kind != expected) {
            refusal = TRefusal{TTftp_Error::Access_Violation, "bank type " + Printable_Text(*bank) + " does not match the region at " + Hex_Text(region->Start)};
            return nullptr;
        }
    }
    return region;
}

std::optional<TRefusal> Write_Refusal(const TRegion& region, const TTftp_Packet& request, const TTftp_Agreed& agreed,
                                      const TDevice_Memory& memory, bool refuse_every_code)
{
    if (region.Kind != TRegion_Kind::Firmware && region.Kind != TRegion_Kind::Configuration)
        return TRefusal{TTftp_Error::Access_Violation, std::string("the ") + region.Name + " region cannot be written by a transfer"};
    const std::optional<std::string> code = Find_Option(request.Options, Device_Option::Protection);
    if (!code) return TRefusal{TTftp_Error::Access_Violation, "no protection code"};
    const TRegion* kept = nullptr;
    if (std::optional<TRefusal> r = Protection_Region_Refusal(request, kept)) return r;
    if (refuse_every_code || !memory.Protection_Matches(*kept, *code)) return TRefusal{TTftp_Error::Access_Violation, "wrong protection code"};
    if (agreed.Size && region.Kind == TRegion_Kind::Configuration && *agreed.Size != Bank_File_Size)
        return TRefusal{TTftp_Error::Disk_Full, "a configuration image is " + std::to_string(Bank_File_Size) + " bytes, not " + std::to_string(*agreed.Size)};
    if (agreed.Size && *agreed.Size > region.Capacity)
        return TRefusal{TTftp_Error::Disk_Full, "the region at " + Hex_Text(region.Start) + " holds at most " + std::to_string(region.Capacity) + " bytes"};
    return std::nullopt;
}

void Acknowledge_Device_Options(const TTftp_Packet& request, std::vector<TTftp_Option>& oack)
{
    for (const char* name : Known_Device_Options)
        if (std::optional<std::string> v = Find_Option(request.Options, name)) oack.push_back({name, *v});
}

TTransfer_Params Session_Params(int timeout_s, const TTftp_Agreed& agreed, const std::atomic<bool>& cancel)
{
    TTransfer_Params p;
    p.Cancel = &cancel;
    p.Timeout_Ms = (timeout_s > 0 ? timeout_s : 1) * 1000;
    p.Tries = Session_Tries;
    p.Block_Size = agreed.Block_Size;
    p.Window_Size = agreed.Window_Size;
    return p;
}
