// The update window's question before an update: the device, what is written and what the device will change.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_IPv4.h"
#include "device/UBoot.h"
#include "device/UDevice_Search.h"
#include "outputs/UBank_Decode.h"
#include "outputs/UBank_Inspect.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"

namespace {

enum : int {
    Msg_Update_Question = 904,
    Msg_Converter = 905,
    Msg_Name_Of_Station = 906,
    Msg_Written = 907,
    Msg_Firmware = 908,
    Msg_Configuration = 909,
    Msg_And = 910,
    Msg_Read_Back = 911,
    Msg_Not_Read_Back = 912,
    Msg_Address_Change = 913,
    Msg_To = 914,
    Msg_And_Name_Change = 915,
    Msg_Name_Change = 916,
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

std::optional<std::string> TFBoot::Device_Name_Of_Station(const std::string& address)
{
    if (Searched_Name_Of_Station && Searched_Address == address) return Searched_Name_Of_Station;
    if (!Device_Search) return std::nullopt;
    if (const std::optional<TDcp_Device> device = Device_Search->Identify_At(address)) return device->Name_Of_Station;
    return std::nullopt;
}

// address: where the echo went, so the device holds it now.
std::string TFBoot::Update_Question(const std::string& address, const std::optional<std::string>& name) const
{
    const TUpdate_Option option = Update_Option_From_Index(CB_Update_Options.Item_Index);
    const bool firmware = option != TUpdate_Option::Configuration, configuration = option != TUpdate_Option::Firmware;
    std::string q = Lang_Strings[Msg_Update_Question] + "\n" + Lang_Strings[Msg_Converter] + address;
    if (name) q += Lang_Strings[Msg_Name_Of_Station] + Quoted(*name);
    q += "\n" + Lang_Strings[Msg_Written];
    if (firmware) q += Lang_Strings[Msg_Firmware] + Firmware_File_Path(Workspace);
    if (firmware && configuration) q += Lang_Strings[Msg_And];
    if (configuration) q += Lang_Strings[Msg_Configuration] + Bank_File_Path(Workspace);
    q += "\n" + Lang_Strings[CB_Update_Option_Read_Back.Checked ? Msg_Read_Back : Msg_Not_Read_Back];
    if (configuration)
        if (const std::string change = Change_Text(address, name); !change.empty()) q += "\n" + change;
    return q;
}

// What the device takes from the image it is sent: its address, and its name of station where the one it has
// now is known. Empty when nothing changes or the image cannot be read (the tool then says why).
std::string TFBoot::Change_Text(const std::string& address, const std::optional<std::string>& name) const
{
    const TResult<std::vector<uint8_t>> image = Read_Sound_Bank_File(Bank_File_Path(Workspace));
    if (!image) return "";
    const TBank_Contents bank = Decode_Bank_Image(*image);
    const std::string new_address = std::to_string(bank.IP[0]) + "." + std::to_string(bank.IP[1]) + "." + std::to_string(bank.IP[2]) + "." +
                                    std::to_string(bank.IP[3]);
    const bool name_changes = name && *name != bank.Station_Name;
    const std::string name_change = Quoted(name.value_or("")) + Lang_Strings[Msg_To] + Quoted(bank.Station_Name);
    if (new_address != address)
        return Lang_Strings[Msg_Address_Change] + address + Lang_Strings[Msg_To] + new_address +
               (name_changes ? Lang_Strings[Msg_And_Name_Change] + name_change : "") + ".";
    return name_changes ? Lang_Strings[Msg_Name_Change] + name_change + "." : "";
}
