// The ParGen.xml elements with their kinds and defaults, the file's load and save, and the data check.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "comm/UParGen.h"

#include "comm/UParGen_Size.h"
#include <algorithm>

#include "common/UComon_Encoding.h"
#include "common/UComon_Identity.h"
#include "common/UComon_Station_Name.h"
#include "common/UComon_Text.h"
#include "language/ULanguage.h"

using S = TComm_Settings;
using K = TParGen_Kind;

// Ties each element of ParGen.xml to one member of the settings record through a single table, and
// derives defaults, loading, saving and most of the data check from it. Set_Element_Text and
// Element_Text are the two directions between stored text and field; load and save loop over the
// table and call one of them per row. Rows of a four-byte address must stay adjacent and in order
// from byte 1, because the check here and the window's control builder find byte 1 by name and
// step on to the next three.
const std::array<TParGen_Element, ParGen_Element_Count> ParGen_Elements = {{
    {"Eth_Conn_Device_Name", K::Text, "", "", &S::Eth_Conn_Device_Name},
    {"Eth_Conn_DHCP_Cable", K::Flag, "0", "0", &S::Eth_Conn_DHCP_Cable},
    {"Eth_Conn_DHCP_WiFi", K::Flag, "0", "0", &S::Eth_Conn_DHCP_WiFi},
    {"Eth_Conn_Enable_DNS", K::Flag, "0", "0", &S::Eth_Conn_Enable_DNS},
    {"Eth_Conn_Primary_DNS1", K::Text, "8", "8", &S::Eth_Conn_Primary_DNS1},
    {"Eth_Conn_Primary_DNS2", K::Text, "8", "8", &S::Eth_Conn_Primary_DNS2},
    {"Eth_Conn_Primary_DNS3", K::Text, "8", "8", &S::Eth_Conn_Primary_DNS3},
    {"Eth_Conn_Primary_DNS4", K::Text, "8", "8", &S::Eth_Conn_Primary_DNS4},
    {"Eth_Conn_Secondary_DNS1", K::Text, "8", "8", &S::Eth_Conn_Secondary_DNS1},
    {"Eth_Conn_Secondary_DNS2", K::Text, "8", "8", &S::Eth_Conn_Secondary_DNS2},
    {"Eth_Conn_Secondary_DNS3", K::Text, "4", "4", &S::Eth_Conn_Secondary_DNS3},
    {"Eth_Conn_Secondary_DNS4", K::Text, "4", "4", &S::Eth_Conn_Secondary_DNS4},
    {"PROFINET_IP1", K::Text, "192", "192", &S::PROFINET_IP1},
    {"PROFINET_IP2", K::Text, "168", "168", &S::PROFINET_IP2},
    {"PROFINET_IP3", K::Text, "0", "0", &S::PROFINET_IP3},
    {"PROFINET_IP4", K::Text, "10", "10", &S::PROFINET_IP4},
    {"PROFINET_SM1", K::Text, "255", "255", &S::PROFINET_SM1},
    {"PROFINET_SM2", K::Text, "255", "255", &S::PROFINET_SM2},
    {"PROFINET_SM3", K::Text, "255", "255", &S::PROFINET_SM3},
    {"PROFINET_SM4", K::Text, "0", "0", &S::PROFINET_SM4},
    {"PROFINET_GAT1", K::Text, "192", "192", &S::PROFINET_GAT1},
    {"PROFINET_GAT2", K::Text, "168", "168", &S::PROFINET_GAT2},
    {"PROFINET_GAT3", K::Text, "0", "0", &S::PROFINET_GAT3},
    {"PROFINET_GAT4", K::Text, "1", "1", &S::PROFINET_GAT4},
    {"PROFINET_EN_GAT", K::Flag, "0", "0", &S::PROFINET_EN_GAT},
    {"PROFINET_NAME_STATION", K::Text, "devicename1", "devicename1", &S::PROFINET_NAME_STATION},
    {"PROFINET_NUM_BYTES", K::Text, Default_Profinet_Bytes_Text, Default_Profinet_Bytes_Text, &S::PROFINET_NUM_BYTES},
    {"RS232_ENABLE", K::Flag, "1", "1", &S::RS232_ENABLE},
    {"RS232_BAUDRATE", K::Baud, "4800", "4800", &S::RS232_BAUDRATE},
    {"RS232_PARITY", K::Parity, "NONE", "NONE", &S::RS232_PARITY},
    {"RS232_STOP_BITS", K::Stop_Bits, "1 bit", "1 bit", &S::RS232_STOP_BITS},
    {"RS485_1_ENABLE", K::Flag, "1", "1", &S::RS485_1_ENABLE},
    {"RS485_1_BAUDRATE", K::Baud, "4800", "4800", &S::RS485_1_BAUDRATE},
    {"RS485_1_PARITY", K::Parity, "NONE", "NONE", &S::RS485_1_PARITY},
    {"RS485_1_STOP_BITS", K::Stop_Bits, "1 bit", "1 bit", &S::RS485_1_STOP_BITS},
    {"RS485_2_ENABLE", K::Flag, "1", "1", &S::RS485_2_ENABLE},
    {"RS485_2_BAUDRATE", K::Baud, "4800", "4800", &S::RS485_2_BAUDRATE},
    {"RS485_2_PARITY", K::Parity, "NONE", "NONE", &S::RS485_2_PARITY},
    {"RS485_2_STOP_BITS", K::Stop_Bits, "1 bit", "1 bit", &S::RS485_2_STOP_BITS},
}};

// The bool and int members have no initialisers of their own, so this loop is what gives them a
// value. A new member needs a table row, otherwise it stays indeterminate and comparing two
// records is meaningless.
TComm_Settings::TComm_Settings()
{
    for (const TParGen_Element& e : ParGen_Elements) Set_Element_Text(*this, e, e.File_Missing);
}

int Baud_to_Index(const std::string& Baud)
{
    // The text is turned into a number and back before the search, so it is compared in plain
    // decimal form. Text that is no number becomes 4800, which stands at position 2; a rate
    // outside the list, such as 14400, also ends at 2.
    const std::string value = std::to_string(Int_Or_Default(Baud, 4800));
    auto it = std::find(Baud_Items.begin(), Baud_Items.end(), value);
    return it == Baud_Items.end() ? 2 : static_cast<int>(it - Baud_Items.begin());
}

// Position of the upper-cased text among upper-cased items, else 0.
static int Upper_Item_Index(const std::string& text, std::span<const std::string_view> items)
{
    const std::string key = Upper_Ascii(text);
    for (size_t i = 0; i < items.size(); ++i)
        if (Upper_Ascii(items[i]) == key) return static_cast<int>(i);
    return 0;
}

// Letter case does not matter: "even" gives 2. Unknown or empty text gives 0, which is "NONE".
int Parity_to_Index(const std::string& Par) { return Upper_Item_Index(Par, Parity_Items); }

// "2 BITS" gives 1; unknown or empty text gives 0, which is "1 bit".
int StopBits_to_Index(const std::string& Stop) { return Upper_Item_Index(Stop, Stop_Bits_Items); }

const TParGen_Element* Find_ParGen_Element(std::string_view name)
{
    // The result points into the constant table, so it stays valid while the program runs and can
    // be stepped on to the neighbouring rows.
    for (const TParGen_Element& e : ParGen_Elements)
        if (name == e.Name) return &e;
    return nullptr;
}

std::span<const std::string_view> List_Items(TParGen_Kind kind)
{
    switch (kind) {
    case K::Baud: return Baud_Items;
    case K::Parity: return Parity_Items;
    case K::Stop_Bits: return Stop_Bits_Items;
    default: return {};
    }
}

static int List_Index(TParGen_Kind kind, const std::string& text)
{
    switch (kind) {
    case K::Baud: return Baud_to_Index(text);
    case K::Parity: return Parity_to_Index(text);
    // Stands for Stop_Bits. Text and flag rows do not get here, because Set_Element_Text handles
    // their fields before it asks for a position.
    default: return StopBits_to_Index(text);
    }
}

std::string Element_Text(const TComm_Settings& s, const TParGen_Element& e)
{
    // The type held in Field decides here, not Kind. The first star reads the member pointer out
    // of the variant, the second applies it to s.
    if (auto text = std::get_if<std::string S::*>(&e.Field)) return s.**text;
    if (auto flag = std::get_if<bool S::*>(&e.Field)) return s.**flag ? "1" : "0";
    // With text and flag ruled out, the variant can hold only an int member, so std::get does not
    // throw.
    const int pos = s.*std::get<int S::*>(e.Field);
    std::span<const std::string_view> items = List_Items(e.Kind);
    // A position outside the list is written empty, which reads back as the default.
    return pos >= 0 && pos < static_cast<int>(items.size()) ? std::string(items[static_cast<size_t>(pos)]) : std::string();
}

void Set_Element_Text(TComm_Settings& s, const TParGen_Element& e, const std::string& text)
{
    // Texts are taken over unchecked; ranges and lengths are left to Controllo_Dati.
    if (auto field = std::get_if<std::string S::*>(&e.Field)) s.**field = text;
    else if (auto flag = std::get_if<bool S::*>(&e.Field)) s.**flag = text == "1";
    else s.*std::get<int S::*>(e.Field) = List_Index(e.Kind, text);
}

TXml_Load Load_ParGen(const std::string& path, TComm_Settings& out)
{
    pugi::xml_document doc;
    TXml_Load load = Load_Xml(path, doc);
    // Leaving before the assignment is what keeps the caller's record intact on an error.
    if (load.status == TXml_Load::Error) return load;
    // Read_ParGen copies the values into the record, so nothing in out depends on doc after the
    // return.
    out = load.status == TXml_Load::Ok ? Read_ParGen(Xml_Root(doc)) : TComm_Settings{};
    return load;
}

TComm_Settings Read_ParGen(pugi::xml_node root)
{
    TComm_Settings s;
    for (const TParGen_Element& e : ParGen_Elements) {
        std::optional<std::string> text = Xml_Child_Text(root, e.Name);
        // A single absent element takes Element_Missing, while an absent file takes File_Missing
        // through the constructor. The two columns are separate, so they can differ for an
        // element.
        Set_Element_Text(s, e, text ? *text : std::string(e.Element_Missing));
    }
    return s;
}

TXml_Written Save_ParGen(const TComm_Settings& s, const std::string& path)
{
    // The document is built afresh from the table, so elements that the table does not know are
    // not carried over from the earlier file.
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    for (const TParGen_Element& e : ParGen_Elements) {
        pugi::xml_node node = root.append_child(e.Name);
        const std::string text = Element_Text(s, e);
        // An empty text still leaves its element in the file, just without content.
        if (!text.empty()) node.text().set(text.c_str());
    }
    doc.append_child(pugi::node_comment).set_value(Identity::Project_File_Comment);
    return Save_Xml(doc, path);
}

namespace {
// Four consecutive byte elements checked together, from byte 1 to byte 4.
struct TByte_Group_Check {
    // Must name a table row that is followed by bytes 2 to 4.
    const char* First_Element;
    bool S::*Condition;  // nullptr: always checked
    // Message for byte 1; the others follow it, so a bad Eth_Conn_Primary_DNS3 gives 1147 + 2 =
    // 1149.
    int First_Message;
};
constexpr TByte_Group_Check Byte_Group_Checks[] = {
    {"Eth_Conn_Primary_DNS1", &S::Eth_Conn_Enable_DNS, 1147},
    {"Eth_Conn_Secondary_DNS1", &S::Eth_Conn_Enable_DNS, 1151},
    {"PROFINET_IP1", nullptr, 456},
    {"PROFINET_SM1", nullptr, 460},
    {"PROFINET_GAT1", &S::PROFINET_EN_GAT, 464},
};
constexpr int Num_Bytes_Message = 468;
constexpr int Msg_Name_Too_Long = 42, Station_Name_Label = 410, Msg_Not_A_Station_Name = 868;
}  // namespace

static bool In_Range(const std::string& text, int low, int high)
{
    // The fallback -1 lies below both lower limits in use, 0 and 1, so text that is no number
    // fails the check.
    const int v = Int_Or_Default(text, -1);
    return v >= low && v <= high;
}

TCheck_Result Controllo_Dati(const TComm_Settings& s)
{
    for (const TByte_Group_Check& g : Byte_Group_Checks) {
        if (g.Condition && !(s.*g.Condition)) continue;
        const TParGen_Element* first = Find_ParGen_Element(g.First_Element);
        for (int b = 0; b < 4; ++b)
            if (!In_Range(Element_Text(s, first[b]), 0, 255)) return {false, g.First_Message + b};
    }
    if (!In_Range(s.PROFINET_NUM_BYTES, 1, Profinet_Bytes_Max)) return {false, Num_Bytes_Message};
    if (Utf8_To_Utf16(s.PROFINET_NAME_STATION).size() > Station_Name_Max)
        return {false, Msg_Name_Too_Long, "", Station_Name_Label};
    for (const TParGen_Element& e : ParGen_Elements)
        if (e.Kind == TParGen_Kind::Text && !Xml_Can_Hold(Element_Text(s, e))) return {false, Msg_Unsavable_Text, e.Name};
    // The name goes into the GSDML file and the device: one that no PROFINET controller accepts is no use there.
    if (const TResult<> name = Check_Station_Name(s.PROFINET_NAME_STATION); !name) return {false, Msg_Not_A_Station_Name, name.error()};
    return {true, 0};
}

std::string Check_Message(const TLang_Strings& Lang_Strings, const TCheck_Result& check)
{
    const std::string message = Lang_Strings[check.Message_Index] + check.Element;
    // A station name that is too long gives text 410, then ": ", then text 42.
    return check.Field_Text < 0 ? message : Lang_Strings[check.Field_Text] + ": " + message;
}
