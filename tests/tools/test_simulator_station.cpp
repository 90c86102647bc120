// What the simulated converter does with a DCP Set: the values no device may take are refused with their block
// error and nothing is kept; station.txt holds one line per value whatever the value, and is read back strictly.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "RA40210_Simulator/Station_Set.h"
#include "dcp/Dcp_Responder.h"
#include "dcp/Dcp_Test_Support.h"
#include "support/Cli_Runner.h"

namespace {

const TDcp_Ip_Suite Good_Ip{{10, 0, 0, 2}, {255, 255, 255, 0}, {10, 0, 0, 1}};

// A device's memory and settings in a folder of the test's own.
struct Station_Device {
    TTemp_Dir dir;
    TDevice_Memory memory{dir / "memory", "0x5A3"};
    std::string file = dir / "memory/station.txt";
    TStation_Settings station{file};
    TSet_Taken Set(const TDcp_Assignment& a) { return Take_Station_Set({a, std::nullopt, {}}, station, memory, 0); }
    std::pair<std::string, TDcp_Ip_Suite> Shown() const
    {
        std::pair<std::string, TDcp_Ip_Suite> shown{"image-name", {}};
        station.Apply(shown.first, shown.second);
        return shown;
    }
};

TEST(Simulator_Station, ASetOfWhatNoDeviceMayTakeIsRefusedAndNothingIsKept)
{
    const TIPv4 mask{255, 255, 255, 0};
    const struct {
        const char* what;
        TDcp_Assignment set;
    } cases[] = {
        {"upper case", {std::nullopt, "Sim-Upper", true}},
        {"a leading hyphen", {std::nullopt, "-lead", true}},
        {"a port name", {std::nullopt, "port-123", true}},
        {"an IPv4 address", {std::nullopt, "1.2.3.4", true}},
        {"an empty label", {std::nullopt, "a..b", true}},
        {"an underscore", {std::nullopt, "a_b", true}},
        {"241 bytes", {std::nullopt, std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(49, 'd'), true}},
        {"a NUL byte", {std::nullopt, std::string("conv\0x", 6), true}},
        {"a line break", {std::nullopt, "evil\nip 10.79.0.77", true}},
        {"a multicast address", {TDcp_Ip_Suite{{224, 0, 0, 1}, {255, 0, 0, 0}, {}}, std::nullopt, true}},
        {"a mask with a gap", {TDcp_Ip_Suite{{10, 0, 0, 2}, {255, 0, 255, 0}, {}}, std::nullopt, true}},
        {"a gateway outside the subnet", {TDcp_Ip_Suite{{10, 0, 0, 2}, mask, {10, 0, 1, 1}}, std::nullopt, true}},
        {"a broadcast address", {TDcp_Ip_Suite{{10, 0, 0, 255}, mask, {}}, std::nullopt, false}},
        {"a good address with a bad name", {Good_Ip, "Bad", true}},
    };
    for (const auto& c : cases) {
        Station_Device device;
        const TSet_Taken taken = device.Set(c.set);
        EXPECT_EQ(taken.Error, Dcp_Block_Error::Suboption_Not_Set) << c.what;
        EXPECT_FALSE(Read_File(device.file)) << c.what;
        EXPECT_EQ(device.Shown(), (std::pair<std::string, TDcp_Ip_Suite>{"image-name", {}})) << c.what;
        ASSERT_EQ(taken.Log.size(), 1u) << c.what;
        EXPECT_EQ(taken.Log[0].rfind("search: Set refused: not a valid ", 0), 0u) << c.what << ": " << taken.Log[0];
    }
    Station_Device device;
    EXPECT_EQ(device.Set({Good_Ip, "conv-a.line-2", true}).Error, Dcp_Block_Error::None);
    EXPECT_EQ(device.Shown(), (std::pair<std::string, TDcp_Ip_Suite>{"conv-a.line-2", Good_Ip}));
}

// The refusal as the search sees it: the block error in the Set's answer, for the name's block and the rest.
TEST(Simulator_Station, TheRefusalGoesOutAsTheBlockError)
{
    Station_Device device;
    TFake_Time time;
    TFake_Wire wire{time, {}, {}, {}, {}};
    TFake_Port port{wire, Device_Mac};
    TDcp_Responder responder{port, [] { return Converter_Identity("", {}); }, {},
                             [&](const TDcp_Set_Contents& set) { return Take_Station_Set(set, device.station, device.memory, 0).Error; }};
    wire.Pending.push_back({time.now, Encode_Dcp_Frame(Set_Request(Our_Mac, Device_Mac, 7, {Good_Ip, "a_b", true}))});
    responder.Poll(time.now);
    ASSERT_EQ(wire.Sent.size(), 1u);
    EXPECT_EQ(Decode_Set_Response(wire.Sent[0].data(), wire.Sent[0].size()),
              (std::vector<TDcp_Block_Result>{{Dcp_Block::Ip_Parameter, 3}, {Dcp_Block::Name_Of_Station, 3}, {Dcp_Block::Control_Stop, 0}}));
}

TEST(Simulator_Station, NoValueAddsALineToTheFile)
{
    Station_Device device;
    // Past the Set's check, as a file written by an older simulator might hold it.
    ASSERT_TRUE(device.station.Take({std::nullopt, "evil\nip 10.79.0.77 255.0.0.0 0.0.0.0 \\x41", true}));
    const std::string text = Read_File(device.file).value_or("");
    EXPECT_EQ(text, "name evil\\x0Aip\\x2010.79.0.77\\x20255.0.0.0\\x200.0.0.0\\x20\\x5Cx41\n");
    const TStation_Settings again(device.file);
    EXPECT_FALSE(again.Set_Address());
    ASSERT_TRUE(again.Load_Fault());  // not a name a device may take: nothing of the file is taken
}

TEST(Simulator_Station, TheFileIsReadBackStrictly)
{
    const struct {
        const char* text;
        std::optional<std::string> name;  // what is taken; nullopt with taken false: the file is refused
        bool taken;
    } cases[] = {
        {"name conv\nip 10.0.0.2 255.255.255.0 10.0.0.1\n", "conv", true},
        {"ip 10.0.0.2 255.255.255.0 10.0.0.1\n", std::nullopt, true},
        {"", std::nullopt, true},
        {"name\nip 0.0.0.0 0.0.0.0 0.0.0.0\n", "", true},  // the factory state
        {"name conv\nname other\n", std::nullopt, false},
        {"name conv extra\n", std::nullopt, false},
        {" name conv\n", std::nullopt, false},
        {"name  conv\n", std::nullopt, false},
        {"name conv \n", std::nullopt, false},
        {"name conv\r\n", std::nullopt, false},
        {"name Conv\n", std::nullopt, false},
        {"name a\\x5Fb\n", std::nullopt, false},  // a_b, escaped
        {"name con\\x7\n", std::nullopt, false},
        {"ip 10.0.0.2 255.255.255.0\n", std::nullopt, false},
        {"ip 224.0.0.1 255.0.0.0 0.0.0.0\n", std::nullopt, false},
        {"colour red\n", std::nullopt, false},
    };
    for (const auto& c : cases) {
        TTemp_Dir dir;
        Write_Test_File(dir / "station.txt", c.text);
        const TStation_Settings station(dir / "station.txt");
        EXPECT_EQ(!station.Load_Fault(), c.taken) << c.text;
        std::string name = "image-name";
        TDcp_Ip_Suite ip;
        station.Apply(name, ip);
        EXPECT_EQ(name, c.name.value_or("image-name")) << c.text;
    }
    // What the device writes it reads back the same.
    Station_Device device;
    ASSERT_TRUE(device.station.Reset());
    const TStation_Settings reset(device.file);
    EXPECT_FALSE(reset.Load_Fault());
    EXPECT_EQ(reset.Set_Address(), TIPv4{});
}

}  // namespace
