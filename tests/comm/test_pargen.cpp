// Tests of the communication settings file: its load, its checks and messages, and its save.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <vector>

#include "comm/UParGen.h"
#include "comm/pargen_fixture.h"
#include "language/Lang_Test_Support.h"
#include "common/UComon_Station_Name.h"
#include "support/Test_Temp_Dir.h"

namespace {

// The record with the given elements set from stored text.
TComm_Settings With(std::vector<std::pair<const char*, const char*>> values, TComm_Settings s = {})
{
    for (const auto& [name, text] : values) {
        const TParGen_Element* e = Find_ParGen_Element(name);
        EXPECT_NE(e, nullptr) << name;
        if (e) Set_Element_Text(s, *e, text);
    }
    return s;
}

std::string Text_Of(const TComm_Settings& s, const char* name) { return Element_Text(s, *Find_ParGen_Element(name)); }

}  // namespace

TEST(ParGen_Lists, ConversionsFromStoredText)
{
    struct Case { int (*Convert)(const std::string&); const char* Text; int Expected; };
    const Case cases[] = {
        {Baud_to_Index, "1200", 0}, {Baud_to_Index, "115200", 7}, {Baud_to_Index, " 9600", 3},
        {Baud_to_Index, "$4B0", 0}, {Baud_to_Index, "300", 2}, {Baud_to_Index, "abc", 2},
        {Baud_to_Index, "", 2}, {Baud_to_Index, "9600 ", 2},
        {Parity_to_Index, "even", 2}, {Parity_to_Index, "Odd", 1}, {Parity_to_Index, "MARK", 0},
        {StopBits_to_Index, "2 BITS", 1}, {StopBits_to_Index, "2 bits", 1}, {StopBits_to_Index, "2", 0},
        {StopBits_to_Index, "1 Bit", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Convert(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(ParGen_Load, MissingFileAndEmptyRootGiveDefaultsThatSaveToTheKnownFile)
{
    TTemp_Dir dir;
    TComm_Settings s = With({{"PROFINET_IP1", "1"}});
    EXPECT_EQ(Load_ParGen(dir / "ParGen.xml", s).status, TXml_Load::Missing);
    EXPECT_EQ(s, TComm_Settings{});

    const std::string empty = dir.Write("Empty.xml", "<Par_Gen/>");
    s = With({{"PROFINET_IP1", "1"}});
    EXPECT_EQ(Load_ParGen(empty, s).status, TXml_Load::Ok);
    EXPECT_EQ(s, TComm_Settings{});

    ASSERT_TRUE(Save_ParGen(s, dir / "ParGen.xml"));
    EXPECT_EQ(Read_File(dir / "ParGen.xml"), Default_ParGen_Bytes);
}

TEST(ParGen_Load, EachElementOnItsOwn)
{
    struct Case { const char* Children; const char* Element; const char* Expected; };
    const Case cases[] = {
        {"<RS232_ENABLE>0</RS232_ENABLE>", "RS232_ENABLE", "0"},
        {"<RS232_ENABLE>yes</RS232_ENABLE>", "RS232_ENABLE", "0"},
        {"<RS232_ENABLE> 1</RS232_ENABLE>", "RS232_ENABLE", "0"},
        {"<PROFINET_EN_GAT>1</PROFINET_EN_GAT>", "PROFINET_EN_GAT", "1"},
        {"<PROFINET_EN_GAT>true</PROFINET_EN_GAT>", "PROFINET_EN_GAT", "0"},
        {"<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>", "Eth_Conn_DHCP_WiFi", "1"},
        {"<RS232_BAUDRATE>115200</RS232_BAUDRATE>", "RS232_BAUDRATE", "115200"},
        {"<RS232_BAUDRATE>300</RS232_BAUDRATE>", "RS232_BAUDRATE", "4800"},
        {"<RS232_BAUDRATE></RS232_BAUDRATE>", "RS232_BAUDRATE", "4800"},
        {"<RS485_1_PARITY>even</RS485_1_PARITY>", "RS485_1_PARITY", "EVEN"},
        {"<RS485_1_PARITY>MARK</RS485_1_PARITY>", "RS485_1_PARITY", "NONE"},
        {"<RS485_2_STOP_BITS>2 BITS</RS485_2_STOP_BITS>", "RS485_2_STOP_BITS", "2 bits"},
        {"<RS485_2_STOP_BITS>2</RS485_2_STOP_BITS>", "RS485_2_STOP_BITS", "1 bit"},
        {"<PROFINET_NAME_STATION></PROFINET_NAME_STATION>", "PROFINET_NAME_STATION", ""},
        {"<Eth_Conn_Device_Name> Host A </Eth_Conn_Device_Name>", "Eth_Conn_Device_Name", " Host A "},
        {"<PROFINET_IP1>x<b>1</b></PROFINET_IP1>", "PROFINET_IP1", "192"},
        {"<profinet_ip1>7</profinet_ip1>", "PROFINET_IP1", "192"},
        {"<PROFINET_IP1>7</PROFINET_IP1><PROFINET_IP1>8</PROFINET_IP1>", "PROFINET_IP1", "7"},
        {"<Other><PROFINET_IP1>7</PROFINET_IP1></Other>", "PROFINET_IP1", "192"},
        {"\n  <PROFINET_NUM_BYTES>12a</PROFINET_NUM_BYTES>\n", "PROFINET_NUM_BYTES", "12a"},
    };
    TTemp_Dir dir;
    for (const Case& c : cases) {
        const std::string path = dir.Write("ParGen.xml", std::string("<Par_Gen>") + c.Children + "</Par_Gen>");
        TComm_Settings s;
        ASSERT_EQ(Load_ParGen(path, s).status, TXml_Load::Ok) << c.Children;
        // Every other element keeps its default.
        EXPECT_EQ(s, With({{c.Element, c.Expected}})) << c.Children;
    }
}

TEST(ParGen_Load, RootIsTheDocumentElementWhateverItsName)
{
    TTemp_Dir dir;
    const char* files[] = {
        "<?xml version=\"1.0\"?><!-- note --><Par_Gen><PROFINET_IP4>77</PROFINET_IP4></Par_Gen>",
        "\xEF\xBB\xBF<Settings><PROFINET_IP4>77</PROFINET_IP4></Settings><!--SW_VERSION = 1.008-->",
    };
    for (const char* bytes : files) {
        TComm_Settings s;
        ASSERT_EQ(Load_ParGen(dir.Write("ParGen.xml", bytes), s).status, TXml_Load::Ok) << bytes;
        EXPECT_EQ(Text_Of(s, "PROFINET_IP4"), "77") << bytes;
    }
}

TEST(ParGen_Load, MalformedFileReportsAndAppliesNothing)
{
    TTemp_Dir dir;
    const char* files[] = {"<Par_Gen><PROFINET_IP1>7</PROFINET_IP1>", "", "<!-- only a comment -->", "<a></b>"};
    for (const char* bytes : files) {
        const TComm_Settings before = With({{"PROFINET_IP1", "1"}, {"RS232_ENABLE", "0"}});
        TComm_Settings s = before;
        TXml_Load r = Load_ParGen(dir.Write("ParGen.xml", bytes), s);
        EXPECT_EQ(r.status, TXml_Load::Error) << '"' << bytes << '"';
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(s, before);
    }
}

TEST(ParGen_Check, OrderConditionsAndMessages)
{
    struct Case { std::vector<std::pair<const char*, const char*>> Values; bool Ok; int Message; };
    const std::vector<Case> cases = {
        {{}, true, 0},
        {{{"PROFINET_NUM_BYTES", "1"}, {"PROFINET_IP1", " 12"}, {"PROFINET_SM4", "0x0"}}, true, 0},
        {{{"PROFINET_NUM_BYTES", "0"}}, false, 468},
        {{{"PROFINET_NUM_BYTES", "1440"}}, false, 468},
        {{{"PROFINET_NUM_BYTES", ""}}, false, 468},
        {{{"PROFINET_NUM_BYTES", "12a"}}, false, 468},
        {{{"PROFINET_IP1", "256"}}, false, 456},
        {{{"PROFINET_IP1", "-1"}}, false, 456},
        {{{"PROFINET_IP1", ""}}, false, 456},
        {{{"PROFINET_IP4", "12 "}}, false, 459},
        {{{"PROFINET_SM1", "a"}}, false, 460},
        {{{"PROFINET_SM3", "300"}, {"PROFINET_SM2", "300"}}, false, 461},
        {{{"PROFINET_IP1", "256"}, {"PROFINET_NUM_BYTES", "0"}}, false, 456},
        {{{"PROFINET_IP3", "256"}, {"PROFINET_SM1", "256"}}, false, 458},
        // Gateway bytes count only with the gateway on.
        {{{"PROFINET_GAT1", "abc"}}, true, 0},
        {{{"PROFINET_GAT1", "abc"}, {"PROFINET_EN_GAT", "1"}}, false, 464},
        {{{"PROFINET_GAT4", "256"}, {"PROFINET_EN_GAT", "1"}}, false, 467},
        {{{"PROFINET_GAT1", "256"}, {"PROFINET_EN_GAT", "1"}, {"PROFINET_SM1", "256"}}, false, 460},
        // DNS bytes count only with DNS on, and come first.
        {{{"Eth_Conn_Primary_DNS1", "999"}}, true, 0},
        {{{"Eth_Conn_Primary_DNS1", "999"}, {"Eth_Conn_Enable_DNS", "1"}}, false, 1147},
        {{{"Eth_Conn_Primary_DNS1", "999"}, {"Eth_Conn_Enable_DNS", "1"}, {"PROFINET_IP1", "256"}}, false, 1147},
        {{{"Eth_Conn_Primary_DNS4", "x"}, {"Eth_Conn_Enable_DNS", "1"}}, false, 1150},
        {{{"Eth_Conn_Secondary_DNS1", "x"}, {"Eth_Conn_Enable_DNS", "1"}}, false, 1151},
        {{{"Eth_Conn_Secondary_DNS4", "256"}, {"Eth_Conn_Enable_DNS", "1"}}, false, 1154},
        {{{"Eth_Conn_Secondary_DNS4", "256"}, {"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS2", "-5"}}, false, 1148},
        // A text that no XML file can hold, named by its element, after the checks of the numbers.
        {{{"PROFINET_NAME_STATION", "plc\x01"}}, false, 39},
        {{{"Eth_Conn_Device_Name", "caf\xC3"}}, false, 39},
        {{{"PROFINET_GAT1", "\x02"}}, false, 39},
        {{{"PROFINET_IP1", "\x02"}}, false, 456},
        {{{"PROFINET_NAME_STATION", "a\rb\tc"}}, false, 868},
        // The name of station by what the image keeps: 15 UTF-16 code units, whatever their UTF-8 length;
        // then by the PROFINET rules, which take no character beyond a-z, 0-9, "-" and ".".
        {{{"PROFINET_NAME_STATION", "oelpumpe-abcdef"}}, true, 0},
        {{{"PROFINET_NAME_STATION", "\xC3\xB6lpumpe-abcdefg"}}, false, 868},
        {{{"PROFINET_NAME_STATION", "\xF0\x9F\x98\x80pumpe-abcdefg"}}, false, 868},
        {{{"PROFINET_NAME_STATION", "oelpumpe-abcdefg"}}, false, 42},
        {{{"PROFINET_NAME_STATION", "\xF0\x9F\x98\x80pumpe-abcdefgh"}}, false, 42},
    };
    for (const Case& c : cases) {
        TCheck_Result r = Controllo_Dati(With(c.Values));
        EXPECT_EQ(r.Ok, c.Ok) << testing::PrintToString(c.Values);
        if (!c.Ok) {
            EXPECT_EQ(r.Message_Index, c.Message) << testing::PrintToString(c.Values);
            if (c.Message == 868) EXPECT_FALSE(r.Element.empty()) << "the reason follows text 868";
            else EXPECT_EQ(r.Element, c.Message == 39 ? c.Values[0].first : "") << testing::PrintToString(c.Values);
        }
    }
}

// The settings' check refuses a name of station by the same rules as assigning one, each with text 868 and
// the reason: what the window lower-cases still holds "_" and " ", and a character the image's 8-bit field
// cannot keep ("\u03A9mega" would arrive as "\u00A9mega") or a C1 control is refused the same way.
TEST(ParGen_Check, NameOfStationByThePROFINETRules)
{
    const TLang_Strings texts = lang_test::Builtin();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"plant-a.line-7", true},    {"devicename1", true},     {"plant_a.line 7", false}, {"Plant-a", false},
        {"\xCE\xA9mega", false},      {"plc\xC2\x9B" "1", false}, {"", false},               {"-plc", false},
        {"a..b", false},             {"port-123", false},       {"1.2.3.4", false},
    };
    for (const auto& [name, ok] : cases) {
        const TCheck_Result r = Controllo_Dati(With({{"PROFINET_NAME_STATION", name.c_str()}}));
        EXPECT_EQ(r.Ok, ok) << name;
        if (ok) continue;
        EXPECT_EQ(r.Message_Index, 868) << name;
        EXPECT_EQ(Check_Message(texts, r), texts[868] + Check_Station_Name(name).error()) << name;
    }
}

TEST(ParGen_Save, RoundTripKeepsEveryValue)
{
    std::vector<std::pair<const char*, const char*>> values;
    for (const TParGen_Element& e : ParGen_Elements) {
        switch (e.Kind) {
        case TParGen_Kind::Text: values.push_back({e.Name, "v<&>\"' \xC3\xA9"}); break;
        case TParGen_Kind::Flag: values.push_back({e.Name, e.File_Missing[0] == '1' ? "0" : "1"}); break;
        case TParGen_Kind::Baud: values.push_back({e.Name, "115200"}); break;
        case TParGen_Kind::Parity: values.push_back({e.Name, "EVEN"}); break;
        case TParGen_Kind::Stop_Bits: values.push_back({e.Name, "2 bits"}); break;
        }
    }
    const TComm_Settings saved = With(values);
    ASSERT_TRUE(saved.Eth_Conn_DHCP_WiFi);
    TTemp_Dir dir;
    ASSERT_TRUE(Save_ParGen(saved, dir / "ParGen.xml"));
    TComm_Settings loaded;
    ASSERT_EQ(Load_ParGen(dir / "ParGen.xml", loaded).status, TXml_Load::Ok);
    EXPECT_EQ(loaded, saved);
    EXPECT_NE(Read_File(dir / "ParGen.xml")->find("<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"), std::string::npos);
}

TEST(ParGen_Save, ReplacesAnOlderFileWhole)
{
    TTemp_Dir dir;
    const std::string path = dir.Write("ParGen.xml",
        "<Par_Gen><MQTT_Broker>x</MQTT_Broker><PROFINET_IP1>7</PROFINET_IP1></Par_Gen><!--old--><!--SW_VERSION = 1.000-->");
    TComm_Settings s;
    ASSERT_EQ(Load_ParGen(path, s).status, TXml_Load::Ok);
    ASSERT_TRUE(Save_ParGen(With({{"PROFINET_IP1", "192"}}, s), path));
    EXPECT_EQ(Read_File(path), Default_ParGen_Bytes);
}

TEST(ParGen_Save, UnwritablePathIsReported)
{
    TTemp_Dir dir;
    TXml_Written written = Save_ParGen(TComm_Settings{}, Join_Path(dir / "missing", "ParGen.xml"));
    ASSERT_FALSE(written);
    EXPECT_FALSE(written.error().Message.empty());
}
