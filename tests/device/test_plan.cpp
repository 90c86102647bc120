// Tests of the commissioning plan: its CSV file, its check and each row's image.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "device/Plan_File.h"
#include "device/Plan_Image.h"
#include "device/Plan_Test_Support.h"

namespace {

using Plan_File = TPlan_Test;

TEST_F(Plan_File, EitherSeparatorAnyColumnOrderQuotesBomAndBlankLinesAreRead)
{
    struct TCase {
        const char* Text;
        std::vector<TPlan_Row> Rows;
    };
    const TPlan_Row a{2, "02:00:00:00:00:01", "conv-a", "10.5.0.7", "255.255.0.0", "10.5.0.1", "P"};
    const TCase cases[] = {
        {"mac;name_of_station;ip;mask;gateway;configuration\n02:00:00:00:00:01;conv-a;10.5.0.7;255.255.0.0;10.5.0.1;P\n", {a}},
        {"\xEF\xBB\xBFmac,name_of_station,ip,mask,gateway,configuration\r\n02:00:00:00:00:01 , conv-a,10.5.0.7,255.255.0.0,10.5.0.1,P", {a}},
        {"configuration;ip;MAC;Name_Of_Station;gateway;mask\nP;10.5.0.7;02:00:00:00:00:01;conv-a;10.5.0.1;255.255.0.0\n", {a}},
        {"mac,name_of_station,ip,mask,gateway,configuration\n02:00:00:00:00:01,conv-a,10.5.0.7,255.255.0.0,10.5.0.1,\"P,1 \"\"x\"\"\"\n",
         {{2, "02:00:00:00:00:01", "conv-a", "10.5.0.7", "255.255.0.0", "10.5.0.1", "P,1 \"x\""}}},
        // Mask and gateway may be left out; blank lines count for the line numbers.
        {"\nmac;name_of_station;ip;configuration\n\n02:00:00:00:00:01;conv-a;10.5.0.7;P\n  \n", {{4, "02:00:00:00:00:01", "conv-a", "10.5.0.7", "", "", "P"}}},
    };
    for (const TCase& c : cases) {
        const TPlan_Read r = Parse_Plan(texts, c.Text);
        EXPECT_EQ(r.Faults, std::vector<TPlan_Fault>{}) << c.Text;
        EXPECT_EQ(r.Rows, c.Rows) << c.Text;
    }
}

TEST_F(Plan_File, EveryFaultOfTheFileNamesItsLine)
{
    struct TCase {
        const char* Text;
        std::vector<TPlan_Fault> Faults;
    };
    const TCase cases[] = {
        {"", {{0, "The plan's first line must name its columns: mac;name_of_station;ip;mask;gateway;configuration"}}},
        {"mac;name_of_station;ip;colour;configuration\n", {{1, "Unknown or doubled column: colour"}}},
        {"mac;name_of_station;ip;ip;configuration\n", {{1, "Unknown or doubled column: ip"}}},
        {"mac;ip\n", {{1, "The plan has no column name_of_station"}, {1, "The plan has no column configuration"}}},
        {"mac;name_of_station;ip;configuration\na;b;c\na;b;c;d;e\na;b;\"c;d\n",
         {{2, "This line has another number of cells than the header (or an open quote)"},
          {3, "This line has another number of cells than the header (or an open quote)"},
          {4, "This line has another number of cells than the header (or an open quote)"}}},
    };
    for (const TCase& c : cases) EXPECT_EQ(Parse_Plan(texts, c.Text).Faults, c.Faults) << c.Text;
    EXPECT_EQ(Plan_Fault_Text(texts, {7, "x"}), "Line 7: x");
    EXPECT_EQ(Read_Plan_File(texts, dir / "none.csv").Faults, (std::vector<TPlan_Fault>{{0, "The plan file cannot be read: " + dir / "none.csv"}}));
}

TEST_F(Plan_File, AWrittenPlanReadsBackTheSame)
{
    std::vector<TPlan_Row> rows = {{2, "02:00:00:00:00:01", "conv-a", "10.5.0.7", "", "", "P;1"}, {3, "02:00:00:00:00:02", "conv-b", "10.5.0.8", "255.0.0.0", "", "Ü \"q\""}};
    ASSERT_TRUE(Write_Plan_File(dir / "plan.csv", rows));
    EXPECT_EQ(Read_File(dir / "plan.csv")->substr(0, 51), "mac;name_of_station;ip;mask;gateway;configuration\r\n");
    EXPECT_EQ(Read_Plan_File(texts, dir / "plan.csv").Rows, rows);
}

using Plan_Check = TPlan_Test;

TEST_F(Plan_Check, MaskAndGatewayComeFromTheRowElseFromTheConfiguration)
{
    const TPlan_Check c = Check({Row("02:00:00:00:00:01", "Conv-A", "10.5.0.7"), Row("02-00-00-00-00-02", "conv-b", "192.168.1.5", "255.255.255.0", "192.168.1.1"),
                                 Row("02:00:00:00:00:03", "conv-c", "10.5.0.9", "", "0.0.0.0")});
    ASSERT_TRUE(c.Passed()) << c.Faults[0].Text;
    ASSERT_EQ(c.Targets.size(), 3u);
    EXPECT_EQ(c.Targets[0].Name_Of_Station, "conv-a");  // lowered, as the assign window takes it
    EXPECT_EQ(c.Targets[0].Ip, (TDcp_Ip_Suite{{10, 5, 0, 7}, {255, 255, 0, 0}, {10, 5, 0, 1}}));
    EXPECT_TRUE(c.Targets[0].Has_Gateway);
    EXPECT_EQ(c.Targets[1].Mac, (TMac_Address{2, 0, 0, 0, 0, 2}));
    EXPECT_EQ(c.Targets[1].Ip, (TDcp_Ip_Suite{{192, 168, 1, 5}, {255, 255, 255, 0}, {192, 168, 1, 1}}));
    EXPECT_FALSE(c.Targets[2].Has_Gateway);
    EXPECT_EQ(c.Targets[2].Ip.Gateway, (TIPv4{}));
}

TEST_F(Plan_Check, EachRowFaultIsSaidOnItsLineAndItsRowGetsNoTarget)
{
    Configuration("NOGW", {{"PROFINET_SM1", "255"}, {"PROFINET_SM2", "0"}, {"PROFINET_SM3", "255"}, {"PROFINET_SM4", "0"}});
    struct TCase {
        TPlan_Row Row;
        std::string Fault;
    };
    const TCase cases[] = {
        {Row("ff:ff:ff:ff:ff:ff", "conv-x", "10.5.0.7"), "Not the MAC address of one device: ff:ff:ff:ff:ff:ff"},
        {Row("00:00:00:00:00:00", "conv-x", "10.5.0.7"), "Not the MAC address of one device: 00:00:00:00:00:00"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0"), "Not an IPv4 address: 10.5.0"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "255.255.0.255"), "Not a network mask: 255.255.0.255"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "0.0.0.0"), "Not a network mask: 0.0.0.0"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "", "", "NOGW"), "Not a network mask: NOGW"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.0"), "The address is its network's own or broadcast address: 10.5.0.0"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.255.255"), "The address is its network's own or broadcast address: 10.5.255.255"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "", "10.6.0.1"), "The gateway lies outside the address's network: 10.6.0.1"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "", "10.5.0.7"), "The gateway lies outside the address's network: 10.5.0.7"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "", "", "NONE"), "No such configuration in PROJECTS: NONE"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "", "", "../P"), "No such configuration in PROJECTS: ../P"},
        {Row("02:00:00:00:00:01", "conv-x", "10.5.0.7", "", "", ""), "No such configuration in PROJECTS: "},
    };
    for (const TCase& c : cases) {
        const TPlan_Check r = Check({c.Row});
        EXPECT_EQ(r.Faults, (std::vector<TPlan_Fault>{{2, c.Fault}})) << c.Fault;
        EXPECT_TRUE(r.Targets.empty()) << c.Fault;
    }
    // The name: the assign's own reason after its text.
    const TPlan_Check name = Check({Row("02:00:00:00:00:01", "-x", "10.5.0.7")});
    ASSERT_EQ(name.Faults.size(), 1u);
    EXPECT_EQ(name.Faults[0].Text.rfind(texts[868], 0), 0u);
    // Longer than the image keeps: the settings' own check, with the row's name in.
    const TPlan_Check long_name = Check({Row("02:00:00:00:00:01", "conv-far-too-long", "10.5.0.7")});
    ASSERT_EQ(long_name.Faults.size(), 1u);
    EXPECT_EQ(long_name.Faults[0].Text.rfind("With this row's name and address the configuration fails its check: ", 0), 0u);
}

TEST_F(Plan_Check, DuplicatesNameTheFirstLineAndTheInterfacesOwnAddressIsRefused)
{
    const TPlan_Check c = Check({Row("02:00:00:00:00:01", "conv-a", "10.5.0.7"), Row("02-00-00-00-00-01", "CONV-A", "10.5.0.7"),
                                 Row("02:00:00:00:00:03", "conv-c", "10.5.0.9")},
                                TIPv4{10, 5, 0, 9});
    EXPECT_EQ(c.Faults, (std::vector<TPlan_Fault>{{3, "This MAC address is also on line 2"},
                                                  {3, "This name of station is also on line 2"},
                                                  {3, "This IP address is also on line 2"},
                                                  {4, "The address is the interface's own: 10.5.0.9"}}));
    ASSERT_EQ(c.Targets.size(), 1u);
    EXPECT_EQ(c.Targets[0].Row.Line, 2);
}

TEST_F(Plan_Check, AConfigurationThatFailsItsCheckIsSaidOnEveryRowThatNamesIt)
{
    Configuration("BAD", {{"PROFINET_SM1", "255"}, {"PROFINET_SM2", "255"}, {"PROFINET_SM3", "0"}, {"PROFINET_SM4", "0"}});
    Write_Test_File(Configuration_Workspace(ws, "BAD").File_NMEA_Access,
                    "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"ZZZ\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183>");
    // No such sentence: the table's own check fails.
    const TPlan_Check c = Check({Row("02:00:00:00:00:01", "conv-a", "10.5.0.7", "", "", "BAD"), Row("02:00:00:00:00:02", "conv-b", "10.5.0.8", "", "", "BAD")});
    ASSERT_EQ(c.Faults.size(), 2u);
    EXPECT_EQ(c.Faults[0].Line, 2);
    EXPECT_EQ(c.Faults[1].Line, 3);
    EXPECT_EQ(c.Faults[0].Text.rfind("With this row's name and address the configuration fails its check: ", 0), 0u) << c.Faults[0].Text;
    ASSERT_TRUE(std::filesystem::create_directories(To_Path(Join_Path(ws.Projects_Dir, "EMPTY"))));
    EXPECT_EQ(Check({Row("02:00:00:00:00:01", "conv-a", "10.5.0.7", "", "", "EMPTY")}).Faults,
              (std::vector<TPlan_Fault>{{2, "The configuration has no ParGen.xml: EMPTY"}}));
}

using Plan_Image = TPlan_Test;

// The row's image is the one a configuration whose ParGen.xml held the row's values would give.
TEST_F(Plan_Image, IsTheImageOfTheConfigurationWithTheRowsValuesInItsFile)
{
    const std::vector<std::pair<std::string, std::string>> common = {{"RS232_ENABLE", "1"}, {"PROFINET_NUM_BYTES", "64"}};
    struct TCase {
        TPlan_Row Row;
        std::vector<std::pair<std::string, std::string>> As_If;
    };
    const TCase cases[] = {
        {Row("02:00:00:00:00:01", "Conv-A", "10.5.0.7"),
         {{"PROFINET_IP1", "10"}, {"PROFINET_IP2", "5"}, {"PROFINET_IP3", "0"}, {"PROFINET_IP4", "7"}, {"PROFINET_SM1", "255"},
          {"PROFINET_SM2", "255"}, {"PROFINET_SM3", "0"}, {"PROFINET_SM4", "0"}, {"PROFINET_EN_GAT", "1"}, {"PROFINET_GAT1", "10"},
          {"PROFINET_GAT2", "5"}, {"PROFINET_GAT3", "0"}, {"PROFINET_GAT4", "1"}, {"PROFINET_NAME_STATION", "conv-a"}}},
        {Row("02:00:00:00:00:01", "conv-b", "192.168.3.4", "255.255.255.0", "0.0.0.0"),
         {{"PROFINET_IP1", "192"}, {"PROFINET_IP2", "168"}, {"PROFINET_IP3", "3"}, {"PROFINET_IP4", "4"}, {"PROFINET_SM1", "255"},
          {"PROFINET_SM2", "255"}, {"PROFINET_SM3", "255"}, {"PROFINET_SM4", "0"}, {"PROFINET_EN_GAT", "0"}, {"PROFINET_GAT1", "10"},
          {"PROFINET_GAT2", "5"}, {"PROFINET_GAT3", "0"}, {"PROFINET_GAT4", "1"}, {"PROFINET_NAME_STATION", "conv-b"}}},
    };
    std::vector<std::pair<std::string, std::string>> base = {{"PROFINET_SM1", "255"}, {"PROFINET_SM2", "255"}, {"PROFINET_SM3", "0"},
                                                             {"PROFINET_SM4", "0"}, {"PROFINET_EN_GAT", "1"}, {"PROFINET_GAT1", "10"},
                                                             {"PROFINET_GAT2", "5"}, {"PROFINET_GAT3", "0"}, {"PROFINET_GAT4", "1"}};
    base.insert(base.end(), common.begin(), common.end());
    Configuration("P", base);
    const std::string before = *Read_File(Configuration_Workspace(ws, "P").File_ParGen);
    for (const TCase& c : cases) {
        std::vector<std::pair<std::string, std::string>> as_if = c.As_If;
        as_if.insert(as_if.end(), common.begin(), common.end());
        Configuration("AS_IF", as_if);
        const TPlan_Check check = Check({c.Row});
        ASSERT_TRUE(check.Passed()) << check.Faults[0].Text;
        const TBank_Build built = Build_Plan_Image(Configuration_Workspace(ws, "P"), check.Targets[0]);
        EXPECT_EQ(built.Bytes, Build_Bank_Image(Configuration_Workspace(ws, "AS_IF")).Bytes) << c.Row.Name_Of_Station;
        EXPECT_EQ(built.Bytes.size(), Bank_File_Size);
    }
    EXPECT_EQ(*Read_File(Configuration_Workspace(ws, "P").File_ParGen), before);  // the configuration stays as it was
}

}  // namespace
