// Tests of ro40210 settings: the defaults, a valid change, a failed check and wrong arguments.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/pargen_fixture.h"
#include "support/Cli_Runner.h"

namespace {

// A workspace with the configuration P, whose ParGen.xml the tests write and read.
class Cli_Settings : public testing::Test {
protected:
    Cli_Settings() : project(Make_Cli_Project(ws.Path())), pargen(Join_Path(project, "ParGen.xml")) {}

    TCli_Run Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--project", "P", "settings"});
        return Run_Cli(ws.Path(), args);
    }

    void Write_ParGen(const std::string& bytes) { Write_Test_File(pargen, bytes); }
    std::string ParGen() { return Read_File(pargen).value_or("(no file)"); }

    TTemp_Dir ws;
    std::string project, pargen;
};

const std::string Default_Listing =
    "Eth_Conn_Device_Name=\nEth_Conn_DHCP_Cable=0\nEth_Conn_DHCP_WiFi=0\nEth_Conn_Enable_DNS=0\n"
    "Eth_Conn_Primary_DNS1=8\nEth_Conn_Primary_DNS2=8\nEth_Conn_Primary_DNS3=8\nEth_Conn_Primary_DNS4=8\n"
    "Eth_Conn_Secondary_DNS1=8\nEth_Conn_Secondary_DNS2=8\nEth_Conn_Secondary_DNS3=4\nEth_Conn_Secondary_DNS4=4\n"
    "PROFINET_IP1=192\nPROFINET_IP2=168\nPROFINET_IP3=0\nPROFINET_IP4=10\n"
    "PROFINET_SM1=255\nPROFINET_SM2=255\nPROFINET_SM3=255\nPROFINET_SM4=0\n"
    "PROFINET_GAT1=192\nPROFINET_GAT2=168\nPROFINET_GAT3=0\nPROFINET_GAT4=1\nPROFINET_EN_GAT=0\n"
    "PROFINET_NAME_STATION=devicename1\nPROFINET_NUM_BYTES=1439\n"
    "RS232_ENABLE=1\nRS232_BAUDRATE=4800\nRS232_PARITY=NONE\nRS232_STOP_BITS=1 bit\n"
    "RS485_1_ENABLE=1\nRS485_1_BAUDRATE=4800\nRS485_1_PARITY=NONE\nRS485_1_STOP_BITS=1 bit\n"
    "RS485_2_ENABLE=1\nRS485_2_BAUDRATE=4800\nRS485_2_PARITY=NONE\nRS485_2_STOP_BITS=1 bit\n";

std::string Replaced(std::string s, const std::vector<std::pair<std::string, std::string>>& swaps)
{
    for (const auto& [from, to] : swaps) {
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
    }
    return s;
}

}  // namespace

TEST_F(Cli_Settings, NewConfigurationListsTheDefaultsAndWritesNothing)
{
    const TCli_Run r = Run({});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, Default_Listing);
    EXPECT_FALSE(File_Exists(pargen));
}

TEST_F(Cli_Settings, ValidChangeWritesTheWholeFile)
{
    Write_ParGen("<Par_Gen><RS232_ENABLE>0</RS232_ENABLE><Old_Model>x</Old_Model></Par_Gen>");
    const TCli_Run r = Run({"PROFINET_IP4=20", "RS485_1_PARITY=even", "PROFINET_EN_GAT=1", "Eth_Conn_Device_Name=Host A"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(ParGen(), Replaced(Default_ParGen_Bytes, {{"<Eth_Conn_Device_Name/>", "<Eth_Conn_Device_Name>Host A</Eth_Conn_Device_Name>"},
                                                        {"<PROFINET_IP4>10<", "<PROFINET_IP4>20<"},
                                                        {"<PROFINET_EN_GAT>0<", "<PROFINET_EN_GAT>1<"},
                                                        {"<RS232_ENABLE>1<", "<RS232_ENABLE>0<"},
                                                        {"<RS485_1_PARITY>NONE<", "<RS485_1_PARITY>EVEN<"}}));
    EXPECT_EQ(Run({}).Out, Replaced(Default_Listing, {{"Device_Name=\n", "Device_Name=Host A\n"},
                                                      {"PROFINET_IP4=10", "PROFINET_IP4=20"},
                                                      {"EN_GAT=0", "EN_GAT=1"},
                                                      {"RS232_ENABLE=1", "RS232_ENABLE=0"},
                                                      {"RS485_1_PARITY=NONE", "RS485_1_PARITY=EVEN"}}));
}

TEST_F(Cli_Settings, FailedCheckReportsTheMessageAndLeavesTheFile)
{
    const std::string before = "<Par_Gen><PROFINET_IP2>1</PROFINET_IP2></Par_Gen>";
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    std::vector<Case> cases = {
        {{"PROFINET_NUM_BYTES=0", "PROFINET_IP1=256"}, "Error PROFINET!! IP Address 1 must be between 0 and 255\n"},
        {{"PROFINET_NAME_STATION=plc\x01"}, "This text holds a character that cannot be saved: PROFINET_NAME_STATION\n"},
        {{"PROFINET_NAME_STATION=station-of-22-letters"}, "PROFINET Name of Station: The name is too long.\n"},
        // The rules ro40210 assign applies; a C1 control (U+009B) is no exception.
        {{"PROFINET_NAME_STATION=Plant_A.Line 7"}, "Not a valid name of station: only a-z, 0-9, \"-\" and \".\" may be used\n"},
        {{"PROFINET_NAME_STATION=plc\xC2\x9B"}, "Not a valid name of station: only a-z, 0-9, \"-\" and \".\" may be used\n"},
        {{"PROFINET_NAME_STATION=1.2.3.4"}, "Not a valid name of station: it has the form of an IPv4 address\n"},
    };
#ifndef _WIN32
    // A Windows command line is UTF-16: a byte that is no UTF-8 cannot reach the program there.
    cases.push_back({{"Eth_Conn_Device_Name=\xFF"}, "This text holds a character that cannot be saved: Eth_Conn_Device_Name\n"});
#endif
    for (const auto& c : cases) {
        for (bool with_file : {false, true}) {
            if (with_file) Write_ParGen(before);
            const TCli_Run r = Run(c.args);
            EXPECT_EQ(r.Exit, 1);
            EXPECT_EQ(r.Err, c.err);
            EXPECT_EQ(ParGen(), with_file ? before : "(no file)");
            std::filesystem::remove(To_Path(pargen));
        }
    }
}

TEST_F(Cli_Settings, WrongArgumentsAreUsageErrorsAndChangeNothing)
{
    const std::string before = "<Par_Gen/>";
    Write_ParGen(before);
    const std::vector<std::vector<std::string>> cases = {
        {"PROFINET_IP5=1"}, {"profinet_ip1=1"}, {"PROFINET_IP1"}, {"PROFINET_IP1=1", "extra"},
        {"RS232_ENABLE=yes"}, {"RS232_ENABLE="}, {"RS232_BAUDRATE=9601"}, {"RS232_STOP_BITS=2"},
    };
    for (const auto& args : cases) {
        const TCli_Run r = Run(args);
        EXPECT_EQ(r.Exit, 2) << args.back();
        EXPECT_FALSE(r.Err.empty());
        EXPECT_EQ(ParGen(), before);
    }
}

TEST_F(Cli_Settings, MalformedFileIsReported)
{
    const std::string bad = "<Par_Gen><PROFINET_IP1>1</Par_Gen>";
    Write_ParGen(bad);
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"PROFINET_IP1=2"}}) {
        const TCli_Run r = Run(args);
        EXPECT_EQ(r.Exit, 1);
        EXPECT_NE(r.Err.find("ParGen.xml"), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(ParGen(), bad);
    }
}
