// The communication settings of a configuration, one field per ParGen.xml element, their file and check.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/UComon_Xml.h"
#include "language/ULanguage.h"

// Communication settings of a configuration, one field per element of ParGen.xml, in file order.
// A default-constructed record holds the values used when the file is missing.
struct TComm_Settings {
    TComm_Settings();

    std::string Eth_Conn_Device_Name;
    bool Eth_Conn_DHCP_Cable;
    bool Eth_Conn_DHCP_WiFi;
    bool Eth_Conn_Enable_DNS;
    std::string Eth_Conn_Primary_DNS1, Eth_Conn_Primary_DNS2, Eth_Conn_Primary_DNS3, Eth_Conn_Primary_DNS4;
    std::string Eth_Conn_Secondary_DNS1, Eth_Conn_Secondary_DNS2, Eth_Conn_Secondary_DNS3, Eth_Conn_Secondary_DNS4;
    std::string PROFINET_IP1, PROFINET_IP2, PROFINET_IP3, PROFINET_IP4;
    std::string PROFINET_SM1, PROFINET_SM2, PROFINET_SM3, PROFINET_SM4;
    std::string PROFINET_GAT1, PROFINET_GAT2, PROFINET_GAT3, PROFINET_GAT4;
    bool PROFINET_EN_GAT;
    std::string PROFINET_NAME_STATION;
    std::string PROFINET_NUM_BYTES;
    bool RS232_ENABLE;
    int RS232_BAUDRATE, RS232_PARITY, RS232_STOP_BITS;
    bool RS485_1_ENABLE;
    int RS485_1_BAUDRATE, RS485_1_PARITY, RS485_1_STOP_BITS;
    bool RS485_2_ENABLE;
    int RS485_2_BAUDRATE, RS485_2_PARITY, RS485_2_STOP_BITS;

    bool operator==(const TComm_Settings&) const = default;
};

// The fixed lists behind the serial-port positions; the file stores the item text.
inline constexpr std::array<std::string_view, 8> Baud_Items = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
inline constexpr std::array<std::string_view, 3> Parity_Items = {"NONE", "ODD", "EVEN"};
inline constexpr std::array<std::string_view, 2> Stop_Bits_Items = {"1 bit", "2 bits"};

int Baud_to_Index(const std::string& Baud);
int Parity_to_Index(const std::string& Par);
int StopBits_to_Index(const std::string& Stop);

enum class TParGen_Kind { Text, Flag, Baud, Parity, Stop_Bits };

// One element of ParGen.xml. Defaults are given as the element's stored text.
struct TParGen_Element {
    const char* Name;
    TParGen_Kind Kind;
    const char* Element_Missing;  // also used for an element that does not hold plain text
    const char* File_Missing;
    std::variant<std::string TComm_Settings::*, bool TComm_Settings::*, int TComm_Settings::*> Field;
};

inline constexpr int ParGen_Element_Count = 39;
extern const std::array<TParGen_Element, ParGen_Element_Count> ParGen_Elements;

// The element called name (exact case), or nullptr.
const TParGen_Element* Find_ParGen_Element(std::string_view name);
// The items of a list kind; empty for text and flag.
std::span<const std::string_view> List_Items(TParGen_Kind kind);
// The field's value as stored in the file: texts verbatim, flags "1"/"0", positions as item text.
std::string Element_Text(const TComm_Settings& s, const TParGen_Element& e);
// Sets the field from stored text as the loader does: flag true only for "1", lists via *_to_Index.
void Set_Element_Text(TComm_Settings& s, const TParGen_Element& e, const std::string& text);

// Missing file: out = defaults. Ok: out = the file's values. Error: out untouched, the reader's message.
TXml_Load Load_ParGen(const std::string& path, TComm_Settings& out);
// The settings from the root of a ParGen.xml already loaded.
TComm_Settings Read_ParGen(pugi::xml_node root);
// Writes the 39 elements and the version comment, replacing the file; why not, on failure.
TXml_Written Save_ParGen(const TComm_Settings& s, const std::string& path);

// The characters (UTF-16 code units) of the name of station that the image keeps, and so the window takes.
inline constexpr int Station_Name_Max = 15;

// Validation before saving: stops at the first failed check, with that check's message index.
struct TCheck_Result {
    bool Ok;
    int Message_Index;    // index in Lang_Strings when !Ok
    std::string Element = {};  // appended to the message: the element of a text that cannot be saved, or why
                               // the name of station is refused
    int Field_Text = -1;       // when set, the text of the field in question, before the message
};
TCheck_Result Controllo_Dati(const TComm_Settings& s);
// The message of a failed check, as the window, ro40210 settings and ro40210 check show it.
std::string Check_Message(const TLang_Strings& Lang_Strings, const TCheck_Result& check);
