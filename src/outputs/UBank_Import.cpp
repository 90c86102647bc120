// A configuration's project files made from a configuration image, and what the image does not hold.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "outputs/UBank_Import.h"

#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Set_Access_File.h"

namespace {

// What the image never holds: the Ethernet connection settings.
constexpr const char* Ethernet_Connection = "Eth_Conn_*";

struct TPort_Settings {
    const char* Prefix;
    bool TComm_Settings::*Enable;
    int TComm_Settings::*Baud;
    int TComm_Settings::*Parity;
    int TComm_Settings::*Stop_Bits;
};
// In the image's port order.
const TPort_Settings Port_Settings[Bank_Port_Count] = {
    {"RS232", &TComm_Settings::RS232_ENABLE, &TComm_Settings::RS232_BAUDRATE, &TComm_Settings::RS232_PARITY, &TComm_Settings::RS232_STOP_BITS},
    {"RS485_1", &TComm_Settings::RS485_1_ENABLE, &TComm_Settings::RS485_1_BAUDRATE, &TComm_Settings::RS485_1_PARITY,
     &TComm_Settings::RS485_1_STOP_BITS},
    {"RS485_2", &TComm_Settings::RS485_2_ENABLE, &TComm_Settings::RS485_2_BAUDRATE, &TComm_Settings::RS485_2_PARITY,
     &TComm_Settings::RS485_2_STOP_BITS},
};
// The access table's text of each channel code.
constexpr const char* Channel_Texts[Bank_Port_Count] = {"RS232", "RS485 / RS422", "RS485 2"};

constexpr std::array<uint8_t, 4> No_Gateway = {255, 255, 255, 255};

void Set_Address(const std::array<uint8_t, 4>& bytes, std::string& b1, std::string& b2, std::string& b3, std::string& b4)
{
    b1 = std::to_string(bytes[0]);
    b2 = std::to_string(bytes[1]);
    b3 = std::to_string(bytes[2]);
    b4 = std::to_string(bytes[3]);
}

void Import_Profinet(const TBank_Contents& image, TBank_Import& r)
{
    TComm_Settings& s = r.Settings;
    Set_Address(image.IP, s.PROFINET_IP1, s.PROFINET_IP2, s.PROFINET_IP3, s.PROFINET_IP4);
    Set_Address(image.Mask, s.PROFINET_SM1, s.PROFINET_SM2, s.PROFINET_SM3, s.PROFINET_SM4);
    // The image tells a gateway that is not used only by the address no gateway can have.
    s.PROFINET_EN_GAT = image.Gateway != No_Gateway;
    if (s.PROFINET_EN_GAT) Set_Address(image.Gateway, s.PROFINET_GAT1, s.PROFINET_GAT2, s.PROFINET_GAT3, s.PROFINET_GAT4);
    else r.Not_Stored.push_back("PROFINET_GAT1-4");
    // A name that ParGen.xml cannot hold (a control character) keeps the default, and only then is it named.
    if (Xml_Can_Hold(image.Station_Name)) s.PROFINET_NAME_STATION = image.Station_Name;
    else r.Not_Stored.push_back("PROFINET_NAME_STATION");
    // Stored from a signed number, which the text gives back as it was.
    s.PROFINET_NUM_BYTES = std::to_string(static_cast<int32_t>(image.Input_Length));
}

void Import_Ports(const TBank_Contents& image, TBank_Import& r)
{
    for (size_t p = 0; p < Bank_Port_Count; ++p) {
        const TPort_Settings& port = Port_Settings[p];
        const bool enabled = image.Enabled_Ports & (1u << p);
        r.Settings.*port.Enable = enabled;
        if (!enabled) {
            const std::string prefix = port.Prefix;
            for (const char* key : {"_BAUDRATE", "_PARITY", "_STOP_BITS"}) r.Not_Stored.push_back(prefix + key);
            continue;
        }
        const TBank_Port_Values& v = image.Ports[p];
        const std::string baud = std::to_string(v.Baud);
        r.Settings.*port.Baud = Baud_to_Index(baud);
        // A rate outside the list has no place in the settings: it takes the list's default.
        if (Baud_Items[static_cast<size_t>(r.Settings.*port.Baud)] != baud) r.Not_Stored.push_back(std::string(port.Prefix) + "_BAUDRATE");
        r.Settings.*port.Parity = v.Parity < Parity_Items.size() ? static_cast<int>(v.Parity) : 0;
        r.Settings.*port.Stop_Bits = v.Stop_Bits == 2 ? 1 : 0;
    }
}

void Import_Rows(const TBank_Contents& image, TBank_Import& r)
{
    for (const TBank_Entry_Values& e : image.Entries) {
        TAccess_Row row;
        row.Has_Enable = true;
        row.Enable = "Y";
        row.Sentence = Bank_Sentence_Name(e.Sentence_Number);
        if (Carries_Index(static_cast<int>(e.Sentence_Number))) row.Index = std::to_string(e.Index);
        row.Serial_Channel = e.Channel < Bank_Port_Count ? Channel_Texts[e.Channel] : Bank_Channel_Name(e.Channel);
        r.Rows.push_back(std::move(row));
    }
    // Rows the device never took are not in the image, nor is any row's description.
    r.Not_Stored.push_back("row");
    r.Not_Stored.push_back("Mnemonic");
}

}  // namespace

TBank_Import Import_Bank_Image(const TBank_Contents& image)
{
    TBank_Import r;
    r.Not_Stored.push_back(Ethernet_Connection);
    r.Write_ParGen = image.Output_Length != 0;
    Import_Profinet(image, r);
    Import_Ports(image, r);
    Import_Rows(image, r);
    return r;
}

TXml_Written Write_Imported_Files(const TWorkspace& Workspace, const TBank_Import& import)
{
    if (import.Write_ParGen)
        if (TXml_Written written = Save_ParGen(import.Settings, Workspace.File_ParGen); !written) return written;
    return Save_Access_File(import.Rows, Workspace.File_NMEA_Access);
}

std::string Not_Stored_Text(const TLang_Strings& Lang_Strings, const TBank_Import& import)
{
    std::string list;
    for (const std::string& name : import.Not_Stored) list += (list.empty() ? "" : ", ") + name;
    return Lang_Strings[878] + list;
}
