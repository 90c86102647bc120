// The update window's question before an update: the device, what is written and what the device will change.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_IPv4.h"
#include "device/UBoot.h"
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

std::string TFBoot::Update_Question() const
{
    const TUpdate_Option option = Update_Option_From_Index(CB_Update_Options.Item_Index);
    const bool firmware = option != TUpdate_Option::Configuration, configuration = option != TUpdate_Option::Firmware;
    // The echo went to this address, so the device holds it now.
    const std::string address = IPv4_Dotted_Decimal(Address_Text()).value_or(Address_Text());
    std::string q = Lang_Strings[Msg_Update_Question] + "\n" + Lang_Strings[Msg_Converter] + address;
    if (Searched_Name_Of_Station && Searched_Address == address) q += Lang_Strings[Msg_Name_Of_Station] + Quoted(*Searched_Name_Of_Station);
    q += "\n" + Lang_Strings[Msg_Written];
    if (firmware) q += Lang_Strings[Msg_Firmware] + Firmware_File_Path(Workspace);
    if (firmware && configuration) q += Lang_Strings[Msg_And];
    if (configuration) q += Lang_Strings[Msg_Configuration] + Bank_File_Path(Workspace);
    q += "\n" + Lang_Strings[CB_Update_Option_Read_Back.Checked ? Msg_Read_Back : Msg_Not_Read_Back];
    if (configuration)
        if (const std::string change = Change_Text(address); !change.empty()) q += "\n" + change;
    return q;
}

// What the device takes from the image it is sent: its address, and its name of station where the search told
// the one it has now. Empty when nothing changes or the image cannot be read (the tool then says why).
std::string TFBoot::Change_Text(const std::string& address) const
{
    const TResult<std::vector<uint8_t>> image = Read_Sound_Bank_File(Bank_File_Path(Workspace));
    if (!image) return "";
    const TBank_Contents bank = Decode_Bank_Image(*image);
    const std::string new_address = std::to_string(bank.IP[0]) + "." + std::to_string(bank.IP[1]) + "." + std::to_string(bank.IP[2]) + "." +
                                    std::to_string(bank.IP[3]);
    const bool name_known = Searched_Name_Of_Station && Searched_Address == address;
    const bool name_changes = name_known && *Searched_Name_Of_Station != bank.Station_Name;
    const std::string name_change = Quoted(name_known ? *Searched_Name_Of_Station : "") + Lang_Strings[Msg_To] + Quoted(bank.Station_Name);
    if (new_address != address)
        return Lang_Strings[Msg_Address_Change] + address + Lang_Strings[Msg_To] + new_address +
               (name_changes ? Lang_Strings[Msg_And_Name_Change] + name_change : "") + ".";
    return name_changes ? Lang_Strings[Msg_Name_Change] + name_change + "." : "";
}
