// Tests of the bank image: the defaults, the PROFINET fields, the ports, the sentence table and checksum.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <numeric>

#include "outputs/Outputs_Test_Support.h"
#include "outputs/USaveBincc.h"

namespace {

class Bank_Image : public testing::Test {
protected:
    TTemp_Dir dir;
    TWorkspace ws = Project_Workspace(dir);

    void ParGen(const std::vector<std::pair<std::string, std::string>>& elements)
    {
        Write_Test_File(ws.File_ParGen, ParGen_Xml(elements));
    }
    void Access(const std::vector<std::string>& rows) { Write_Test_File(ws.File_NMEA_Access, Access_File_Xml(rows)); }
    std::vector<uint8_t> Build()
    {
        TBank_Build b = Build_Bank_Image(ws);
        EXPECT_NE(b.Load.status, TXml_Load::Error) << b.Load.error;
        EXPECT_EQ(b.Bytes.size(), 3584u);
        b.Bytes.resize(3584);
        return b.Bytes;
    }
};

// Entry k of the sentence table: number, position, channel, index.
struct TEntry {
    uint32_t Number, Position, Channel, Index;
    bool operator==(const TEntry&) const = default;
};
std::vector<TEntry> Entries(const std::vector<uint8_t>& b)
{
    std::vector<TEntry> r;
    for (uint32_t k = 0; k < LE(b, 0x25C, 4); ++k) {
        size_t e = 2048 + 12 * k;
        r.push_back({LE(b, e, 2), LE(b, e + 2, 2), LE(b, e + 4, 1), LE(b, e + 8, 1)});
    }
    return r;
}
std::ostream& operator<<(std::ostream& os, const TEntry& e)
{
    return os << "{" << e.Number << "," << e.Position << "," << e.Channel << "," << e.Index << "}";
}

uint32_t Sum(const std::vector<uint8_t>& b, size_t from, size_t to)
{
    return std::accumulate(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to), 0u);
}

const std::vector<std::pair<std::string, std::string>> All_Ports_On = {
    {"RS232_ENABLE", "1"}, {"RS485_1_ENABLE", "1"}, {"RS485_2_ENABLE", "1"}};

}  // namespace

TEST_F(Bank_Image, WithoutParGenIsExactlyTheDefaultsAndHasNoEntries)
{
    Access({Row_Xml("Y", "GGA", "RS232")});
    std::vector<uint8_t> expected(3584, 0);
    auto put = [&](size_t at, uint32_t v, size_t width) {
        for (size_t i = 0; i < width; ++i) expected[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(0x00C, 9600, 4);
    for (size_t i = 0; i < 4; ++i) {
        expected[0x028 + i] = std::vector<uint8_t>{192, 168, 2, 205}[i];
        expected[0x02C + i] = std::vector<uint8_t>{255, 255, 255, 0}[i];
        expected[0x030 + i] = 255;
    }
    put(0x034, 5000, 2);
    put(0x036, 10001, 2);
    put(0x038, 10001, 2);
    put(0x03C, 9600, 4);
    put(0x258, 0x00068800, 4);
    put(0x7FC, Sum(expected, 0, 0x7FC), 4);
    EXPECT_EQ(Build(), expected);
}

TEST_F(Bank_Image, ProfinetFieldsFromParGen)
{
    ParGen({{"PROFINET_IP1", "10"}, {"PROFINET_IP2", "1"}, {"PROFINET_IP3", "2"}, {"PROFINET_IP4", "3"},
            {"PROFINET_SM1", "255"}, {"PROFINET_SM2", "255"}, {"PROFINET_SM3", "0"}, {"PROFINET_SM4", "0"},
            {"PROFINET_GAT1", "10"}, {"PROFINET_GAT2", "1"}, {"PROFINET_GAT3", "2"}, {"PROFINET_GAT4", "254"},
            {"PROFINET_EN_GAT", "1"}, {"PROFINET_NAME_STATION", "plant-a"}, {"PROFINET_NUM_BYTES", "200"}});
    std::vector<uint8_t> b = Build();
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 0x28, b.begin() + 0x34),
              (std::vector<uint8_t>{10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 2, 254}));
    EXPECT_EQ(std::string(b.begin() + 0x50, b.begin() + 0x60), std::string("plant-a\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(LE(b, 0x074, 4), 200u);
    EXPECT_EQ(LE(b, 0x078, 4), 1u);
    EXPECT_EQ(LE(b, 0x034, 2), 5000u);
    EXPECT_EQ(LE(b, 0x267, 1), 0u);
}

TEST_F(Bank_Image, FallbacksForMissingOrUnparsableKeys)
{
    ParGen({{"PROFINET_IP1", "abc"}, {"PROFINET_SM4", "x"}, {"PROFINET_NUM_BYTES", "12 "}});
    std::vector<uint8_t> b = Build();
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 0x28, b.begin() + 0x34),
              (std::vector<uint8_t>{192, 168, 0, 10, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x50])), "devicename1");
    EXPECT_EQ(LE(b, 0x074, 4), 1439u);
    EXPECT_EQ(LE(b, 0x078, 4), 1u);
}

TEST_F(Bank_Image, GatewayOnlyWhenEnabledIsExactlyOne)
{
    for (const char* en : {"0", " 1", "true", ""}) {
        ParGen({{"PROFINET_GAT1", "10"}, {"PROFINET_GAT2", "0"}, {"PROFINET_GAT3", "0"}, {"PROFINET_GAT4", "1"},
                {"PROFINET_EN_GAT", en}});
        EXPECT_EQ(LE(Build(), 0x030, 4), 0xFFFFFFFFu) << "'" << en << "'";
    }
    ParGen({{"PROFINET_GAT1", "10"}, {"PROFINET_GAT2", "0"}, {"PROFINET_GAT3", "0"}, {"PROFINET_GAT4", "1"},
            {"PROFINET_EN_GAT", "1"}});
    EXPECT_EQ(LE(Build(), 0x030, 4), 0x0100000Au);
}

TEST_F(Bank_Image, StationNameOneBytePerCharacterCutToFifteen)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // the 16 bytes at 0x050
    } cases[] = {
        {"abcdefghijklmnopqrst", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0}},
        {"caf\xC3\xA9-\xE2\x82\xAC", {'c', 'a', 'f', 0xE9, '-', 0xAC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"", std::vector<uint8_t>(16, 0)},
    };
    for (const Case& c : cases) {
        ParGen({{"PROFINET_NAME_STATION", c.name}});
        std::vector<uint8_t> b = Build();
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + 0x50, b.begin() + 0x60), c.bytes) << c.name;
        EXPECT_EQ(b[0x60], 0) << c.name;
    }
}

TEST_F(Bank_Image, SerialPortsOnlyWhenEnabled)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> pargen;
        uint32_t ports;
        std::vector<uint32_t> rs232, rs485_1, rs485_2;  // baud, parity, stop
    } cases[] = {
        {{{"RS232_ENABLE", "1"}, {"RS232_BAUDRATE", "19200"}, {"RS232_PARITY", "even"}, {"RS232_STOP_BITS", "2 bits"},
          {"RS485_1_BAUDRATE", "x"}, {"RS485_2_BAUDRATE", "38400"}},
         1, {19200, 2, 2}, {9600, 0, 0}, {0, 0, 0}},
        {{{"RS485_1_ENABLE", "1"}, {"RS485_1_BAUDRATE", "fast"}, {"RS485_1_PARITY", "Odd"}, {"RS485_1_STOP_BITS", "1 BITS"}},
         2, {9600, 0, 0}, {4800, 1, 1}, {0, 0, 0}},
        {{{"RS485_2_ENABLE", "1"}, {"RS485_2_BAUDRATE", "115200"}, {"RS485_2_PARITY", "mark"}, {"RS485_2_STOP_BITS", "2"}},
         4, {9600, 0, 0}, {9600, 0, 0}, {115200, 0, 1}},
        {{{"RS232_ENABLE", "1"}, {"RS485_1_ENABLE", "1"}, {"RS485_2_ENABLE", "1"}}, 7, {4800, 0, 1}, {4800, 0, 1}, {4800, 0, 1}},
        {{{"RS232_ENABLE", "Y"}, {"RS485_1_ENABLE", "1 "}, {"RS485_2_ENABLE", "0"}, {"RS232_BAUDRATE", "19200"}},
         0, {9600, 0, 0}, {9600, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ParGen(c.pargen);
        std::vector<uint8_t> b = Build();
        SCOPED_TRACE(c.ports);
        EXPECT_EQ(LE(b, 0x267, 1), c.ports);
        EXPECT_EQ((std::vector<uint32_t>{LE(b, 0x03C, 4), LE(b, 0x042, 2), LE(b, 0x044, 4)}), c.rs232);
        EXPECT_EQ((std::vector<uint32_t>{LE(b, 0x00C, 4), LE(b, 0x012, 2), LE(b, 0x014, 4)}), c.rs485_1);
        EXPECT_EQ((std::vector<uint32_t>{LE(b, 0x260, 4), LE(b, 0x264, 1), LE(b, 0x265, 1)}), c.rs485_2);
    }
}

TEST_F(Bank_Image, SentenceTableTakesTheRowsTheDeviceCanRead)
{
    ParGen({{"RS232_ENABLE", "1"}, {"RS485_1_ENABLE", "0"}, {"RS485_2_ENABLE", "1"}});
    Access({
        Row_Xml("Y", "GGA", "RS232", "4"),
        Row_Xml("y", "GLL", "RS232"),            // lower-case y: skipped
        Row_Xml("Y", "BWC", "RS232"),            // not supported: skipped, takes no bytes
        Row_Xml("Y", "RMC", "RS485 2"),
        Row_Xml("Y", "HDT", "RS485 / RS422"),    // RS485 1 is disabled
        Row_Xml("Y", " gga ", " rs232 "),
        Row_Xml({{"Sentence", "GGA"}, {"Serial_Channel", "RS232"}}),  // no Enable
        Row_Xml("Y", "XDR", "RS232", " 3 "),
    });
    std::vector<uint8_t> b = Build();
    // Sizes: GGA 39, RMC 37.
    EXPECT_EQ(Entries(b), (std::vector<TEntry>{{7, 0, 0, 0}, {20, 39, 2, 0}, {7, 76, 0, 0}, {34, 115, 0, 3}}));
    for (size_t k = 0; k < 4; ++k) {
        size_t e = 2048 + 12 * k;
        EXPECT_EQ(LE(b, e + 5, 3) | LE(b, e + 9, 3), 0u) << k;
    }
    EXPECT_EQ(Sum(b, 2048 + 4 * 12, 3584), 0u);
}

TEST_F(Bank_Image, ChecksumCoversTheRecordOnly)
{
    ParGen(All_Ports_On);
    Access({Row_Xml("Y", "GGA", "RS232"), Row_Xml("Y", "XDR", "RS485 1", "7")});
    std::vector<uint8_t> b = Build();
    ASSERT_GT(Sum(b, 2048, 3584), 0u);
    EXPECT_EQ(LE(b, 0x7FC, 4), Sum(b, 0, 0x7FC));
}

TEST_F(Bank_Image, AtMost128EntriesAreStored)
{
    ParGen(All_Ports_On);
    Access(std::vector<std::string>(130, Row_Xml("Y", "GGA", "RS232")));
    std::vector<uint8_t> b = Build();
    std::vector<TEntry> e = Entries(b);
    ASSERT_EQ(e.size(), 128u);
    EXPECT_EQ(e.back(), (TEntry{7, 127 * 39, 0, 0}));
}

TEST_F(Bank_Image, MalformedProjectFilesStopTheBuild)
{
    struct Case {
        const char* pargen;  // nullptr: no file
        const char* access;
    } cases[] = {
        {"<Par_Gen><RS232_ENABLE>1</Par_Gen>", nullptr},
        {nullptr, "<NMEA_0183><NMEA_Listener>"},
        {nullptr, "<NMEA_0183><Other/></NMEA_0183>"},
        {"<Par_Gen/>", "<NMEA_0183/>"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(To_Path(ws.File_ParGen));
        std::filesystem::remove(To_Path(ws.File_NMEA_Access));
        if (c.pargen) Write_Test_File(ws.File_ParGen, c.pargen);
        if (c.access) Write_Test_File(ws.File_NMEA_Access, c.access);
        TBank_Build r = Build_Bank_Image(ws);
        EXPECT_EQ(r.Load.status, TXml_Load::Error) << (c.pargen ? c.pargen : c.access);
        EXPECT_FALSE(r.Load.error.empty());
        EXPECT_TRUE(r.Bytes.empty());
    }
}

TEST_F(Bank_Image, WriteReplacesTheFileAndReportsAMissingFolder)
{
    std::vector<uint8_t> bytes = Build();
    ASSERT_TRUE(Force_Dirs(Bank_Dir(ws)));
    Write_Test_File(Bank_File_Path(ws), "old");
    EXPECT_TRUE(Write_Bank_File(Bank_File_Path(ws), bytes));
    std::optional<std::string> stored = Read_File(Bank_File_Path(ws));
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::vector<uint8_t>(stored->begin(), stored->end()), bytes);
    EXPECT_FALSE(Write_Bank_File(Join_Path(dir / "missing", "bank.bin"), bytes));
}
