// Recording a line into a log and playing logs back: contents, pace, long lines, plain logs of other tools.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "nmea/Nmea_Line_Monitor.h"
#include "platform/File_Read.h"
#include "support/Nmea_Test_Lines.h"
#include "support/Test_Temp_Dir.h"

namespace {

const std::string Gga = Nmea_Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string Hdt = Nmea_Sentence("HEHDT,274.07,T");

std::string Read_Log(const std::string& path) { return Read_Regular_File(path, 1 << 20).Bytes; }

std::unique_ptr<TLog_Player> Player_Of(const std::string& path)
{
    auto reader = TStreamed_Reader::Open(path);
    EXPECT_TRUE(reader) << path;
    return std::make_unique<TLog_Player>(std::move(reader).value());
}

// Every line of the log at path with its time.
std::vector<std::pair<std::string, uint64_t>> Played(const std::string& path)
{
    TLog_Player player(std::move(TStreamed_Reader::Open(path)).value());
    std::vector<std::pair<std::string, uint64_t>> lines;
    for (TLog_Line line; player.Next(line);) lines.emplace_back(std::string(line.Text) + (line.Whole ? "" : "..."), line.At_Ms);
    return lines;
}

void Record(const std::string& path, const std::vector<std::pair<std::string, uint64_t>>& bytes)
{
    TLine_Monitor line("RS232", 0);
    auto file = TStreamed_Writer::Create(path);
    ASSERT_TRUE(file);
    TSerial_Settings settings;
    settings.Baud = 38400;
    settings.Parity = TSerial_Parity::Even;
    line.Start_Recording(std::make_unique<TLog_Recorder>(std::move(file).value(),
                                                         TLog_Header{"RS232", "/dev/ttyUSB0", settings, "2027-01-04 12:00:00"}, 1000));
    for (const auto& [b, at] : bytes) line.Feed(b, at);
    line.Finish(9999);
    ASSERT_TRUE(line.Stop_Recording());
}

TEST(Nmea_Log, RecordsLinesAsReceivedWithCommentsAndMarks)
{
    TTemp_Dir dir;
    Record(dir / "a.nmea", {{Gga + "\r\n", 1000}, {Hdt + "\r\n", 1005}, {"\x01z\r\n", 1100}, {Bad_Checksum(Hdt) + "\r\n", 1100}});
    EXPECT_EQ(Read_Log(dir / "a.nmea"), "# RO40210 line monitor log\r\n# Port: RS232 (/dev/ttyUSB0)\r\n# Serial: 38400 8E1\r\n"
                                         "# Started: 2027-01-04 12:00:00\r\n#t 0\r\n" +
                                             Gga + "\r\n" + Hdt + "\r\n#t 100\r\n# garbage: \\x01z\r\n" + Bad_Checksum(Hdt) + "\r\n");
    EXPECT_EQ(Names_In(dir.Path()), std::vector<std::string>{"a.nmea"});
}

TEST(Nmea_Log, AnUnfinishedRecordingLeavesNothing)
{
    TTemp_Dir dir;
    {
        auto file = TStreamed_Writer::Create(dir / "b.nmea");
        ASSERT_TRUE(file);
        TLog_Recorder recorder(std::move(file).value(), {}, 0);
    }
    EXPECT_TRUE(Names_In(dir.Path()).empty());
}

TEST(Nmea_Log, PlaysAtTheMarksAndTheLineRateBetween)
{
    TTemp_Dir dir;
    Record(dir / "a.nmea", {{Gga + "\r\n" + Hdt + "\r\n", 1000}, {Hdt + "\r\n", 1500}});
    const uint64_t gga_ms = (Gga.size() + 2) * 10000 / 38400;
    const std::vector<std::pair<std::string, uint64_t>> expected = {{Gga, 0}, {Hdt, gga_ms}, {Hdt, 500}};
    EXPECT_EQ(Played(dir / "a.nmea"), expected);
    TLog_Player player(std::move(TStreamed_Reader::Open(dir / "a.nmea")).value());
    TLog_Line line;
    ASSERT_TRUE(player.Next(line));
    EXPECT_EQ(player.Port(), "RS232");
    EXPECT_EQ(player.Baud(), 38400);
}

TEST(Nmea_Log, PlainLogsOfOtherTools)
{
    TTemp_Dir dir;
    Write_Test_File(dir / "plain.log", "# Serial: 4800 8N1\n" + Gga + "\n\n" + Hdt + "\r\n" + Hdt);
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {Gga, 0}, {Hdt, (Gga.size() + 2) * 10000 / 4800}, {Hdt, (Gga.size() + Hdt.size() + 4) * 10000 / 4800}};
    EXPECT_EQ(Played(dir / "plain.log"), expected);
}

TEST(Nmea_Log, LongLinesComeInPiecesAndLongCommentsStayComments)
{
    TTemp_Dir dir;
    const std::string long_line(TLog_Player::Longest_Piece + 10, 'x');
    const std::string exact(TLog_Player::Longest_Piece, 'y');
    Write_Test_File(dir / "long.log", "#" + long_line + "\n" + long_line + "\n" + exact + "\n" + Hdt + "\n");
    const std::vector<std::string> expected = {std::string(TLog_Player::Longest_Piece, 'x') + "...",
                                               std::string(10, 'x'), exact + "...", "", Hdt};
    std::vector<std::string> texts;
    for (const auto& l : Played(dir / "long.log")) texts.push_back(l.first);
    EXPECT_EQ(texts, expected);
}

TEST(Nmea_Log, PlaybackFeedsTheLineAtThePaceOfTheClock)
{
    TTemp_Dir dir;
    Record(dir / "a.nmea", {{Gga + "\r\n", 1000}, {Hdt + "\r\n", 3000}});
    TLine_Monitor line("a.nmea", -1);
    TLog_Playback paced(Player_Of(dir / "a.nmea"), true, 50000);
    EXPECT_TRUE(paced.Advance(line, 50000, 100));
    EXPECT_EQ(line.Statistics().Find("GP", "GGA")->Count, 1u);
    EXPECT_EQ(line.Statistics().Find("HE", "HDT"), nullptr);
    EXPECT_EQ(paced.Next_Due_Ms(), 52000u);
    EXPECT_TRUE(paced.Advance(line, 51999, 100));
    EXPECT_EQ(line.Statistics().Find("HE", "HDT"), nullptr);
    paced.Advance(line, 52000, 100);
    EXPECT_EQ(line.Statistics().Find("HE", "HDT")->Last_Ms, 52000u);
    EXPECT_FALSE(paced.Advance(line, 52000, 100));

    TLine_Monitor fast_line("a.nmea", -1);
    TLog_Playback fast(Player_Of(dir / "a.nmea"), false, 0);
    EXPECT_TRUE(fast.Advance(fast_line, 0, 1));
    EXPECT_FALSE(fast.Advance(fast_line, 0, 100));
    EXPECT_EQ(fast_line.Statistics().Find("HE", "HDT")->Last_Ms, 2000u);
    EXPECT_EQ(fast.Last_Fed_Ms(), 2000u);
}

TEST(Nmea_Log, RecordedFaultsPlayBackAsTheSameFaults)
{
    TTemp_Dir dir;
    Record(dir / "a.nmea", {{Gga + "\r\n" + Bad_Checksum(Hdt) + "\r\n\x02\x03\r\n$HEHDT,1,T\r\n", 1000}});
    TLine_Monitor line("a.nmea", -1);
    TLog_Playback fast(Player_Of(dir / "a.nmea"), false, 0);
    while (fast.Advance(line, 0, 100)) {}
    const TSentence_Stats* hdt = line.Statistics().Find("HE", "HDT");
    ASSERT_NE(hdt, nullptr);
    EXPECT_EQ(hdt->Checksum_Errors, 1u);
    EXPECT_EQ(hdt->Malformed, 1u);
    EXPECT_EQ(line.Statistics().Find("GP", "GGA")->Count, 1u);
}

TEST(Nmea_Log, ALogLargerThanTheReadBufferPlaysEveryLine)
{
    TTemp_Dir dir;
    std::string log;
    const int lines = 20000;  // about 1.3 MB: many reads, lines cut at every place between them
    for (int i = 0; i < lines; ++i) log += Nmea_Sentence("HEHDT," + std::to_string(i % 3600) + ".0,T") + (i % 2 ? "\r\n" : "\n");
    Write_Test_File(dir / "big.log", log);
    TLine_Monitor line("big.log", -1);
    TLog_Playback fast(Player_Of(dir / "big.log"), false, 0);
    while (fast.Advance(line, 0, 1000)) {}
    EXPECT_EQ(line.Statistics().Find("HE", "HDT")->Count, static_cast<uint64_t>(lines));
    EXPECT_EQ(line.Statistics().Malformed(), 0u);
}

}  // namespace
