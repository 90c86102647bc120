// The line's statistics through a fed clock, and the monitor's row states against a sentence table.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <map>

#include "common/UComon_Project_Files.h"
#include "nmea/Nmea_Monitor_Rows.h"
#include "nmea/Nmea_Statistics.h"
#include "nmea/test_layout_fixture.h"
#include "support/Nmea_Test_Lines.h"

namespace {

const std::string Gga = Nmea_Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string Hdt = Nmea_Sentence("HEHDT,274.07,T");

void Feed_At(TNmea_Framer& framer, const std::string& line, uint64_t ms) { framer.Feed(line + "\r\n", ms); }

TEST(Nmea_Statistics, CountsRateIntervalFaultsAndLastLines)
{
    TLine_Statistics stats;
    TNmea_Framer framer(stats);
    for (uint64_t t : {1000u, 2000u, 3000u, 3500u}) Feed_At(framer, Gga, t);
    Feed_At(framer, Bad_Checksum(Gga), 3600);
    Feed_At(framer, "$GPGGA,1,2", 3700);                         // no checksum
    framer.Feed("\x01\x02garbage\r\n", 3800);
    Feed_At(framer, Hdt, 3900);

    const TSentence_Stats* gga = stats.Find("GP", "GGA");
    ASSERT_NE(gga, nullptr);
    EXPECT_EQ(gga->Count, 4u);
    EXPECT_EQ(gga->Number, 7);
    EXPECT_EQ(gga->Checksum_Errors, 1u);
    EXPECT_EQ(gga->Malformed, 1u);
    EXPECT_EQ(gga->Last_Interval_Ms, 500u);
    EXPECT_DOUBLE_EQ(gga->Rate(), 3 * 1000.0 / 2500.0);
    EXPECT_EQ(gga->Last_Fields, "123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    const std::vector<TRaw_Line> recent = gga->Recent.Lines();
    ASSERT_EQ(recent.size(), 6u);
    EXPECT_EQ(recent.back().Text, "$GPGGA,1,2");
    EXPECT_EQ(recent.back().Time_Ms, 3700u);
    EXPECT_EQ(recent.back().Kind, TLine_Kind::No_Checksum);
    EXPECT_EQ(stats.Malformed(), 1u);
    EXPECT_EQ(stats.Recent_Malformed().Last().Text, "\x01\x02garbage");

    const TSentence_Stats* hdt = stats.Find("HE", "HDT");
    ASSERT_NE(hdt, nullptr);
    EXPECT_EQ(hdt->Count, 1u);
    EXPECT_EQ(hdt->Rate(), 0.0);
    EXPECT_EQ(hdt->Last_Interval_Ms, 0u);
}

TEST(Nmea_Statistics, TalkersOfOneSentenceAreRowsOfTheirOwn)
{
    TLine_Statistics stats;
    TNmea_Framer framer(stats);
    Feed_At(framer, Nmea_Sentence("GPHDT,1,T"), 1);
    Feed_At(framer, Nmea_Sentence("HEHDT,2,T"), 2);
    ASSERT_EQ(stats.Sentences().size(), 2u);
    EXPECT_EQ(stats.Find("GP", "HDT")->Last_Fields, "1,T");
    EXPECT_EQ(stats.Find("HE", "HDT")->Last_Fields, "2,T");
}

TEST(Nmea_Statistics, RecentLinesKeepTheLastFewOldestFirst)
{
    TLine_Statistics stats;
    TNmea_Framer framer(stats);
    for (int i = 0; i < 20; ++i) Feed_At(framer, Nmea_Sentence("HEHDT," + std::to_string(i) + ",T"), static_cast<uint64_t>(i));
    const std::vector<TRaw_Line> recent = stats.Find("HE", "HDT")->Recent.Lines();
    ASSERT_EQ(recent.size(), TRecent_Lines::Kept);
    EXPECT_EQ(recent.front().Time_Ms, 20 - TRecent_Lines::Kept);
    EXPECT_EQ(recent.back().Time_Ms, 19u);
}

// GGA on RS232, HDT on RS485 1, RMC on RS485 2 (disabled), BWC on RS232 (not offered), a row switched off.
struct Monitor_Rows_Test : ::testing::Test {
    TTemp_Dir dir;
    TMonitor_Config config;
    TLine_Statistics stats;
    TNmea_Framer framer{stats};

    void SetUp() override
    {
        Write_Test_File(dir / "ParGen.xml", Ports_Xml("1", "1", "0"));
        Write_Test_File(dir / "NMEA_0183_Set_Access.xml",
                        Access_Xml({Access_Row("Y", "GGA", "", "RS232", ""), Access_Row("Y", " hdt ", "", "RS485 / RS422", ""),
                                    Access_Row("Y", "RMC", "", "RS485 2", ""), Access_Row("Y", "BWC", "", "RS232", ""),
                                    Access_Row("N", "VTG", "", "RS232", "")}));
        config = Read_Monitor_Config(TProject_Files(Project_In(dir)));
    }

    std::map<std::string, std::string> States(int channel, uint64_t now)
    {
        std::map<std::string, std::string> states;
        for (const TMonitor_Row& r : Monitor_Rows(config, stats, channel, now))
            states[r.Talker + r.Sentence] = Row_State_Word(r.State);
        return states;
    }
};

TEST_F(Monitor_Rows_Test, StatesOfALineThatFeedsRs232)
{
    Feed_At(framer, Gga, 1000);
    Feed_At(framer, Hdt, 1000);
    Feed_At(framer, Nmea_Sentence("GPVTG,1,T,,M,0.1,N,0.2,K,A"), 1000);
    Feed_At(framer, Nmea_Sentence("CDDSC,1"), 1000);
    Feed_At(framer, Nmea_Sentence("GPXYZ,1"), 1000);
    const std::map<std::string, std::string> expected = {
        {"GPGGA", "arriving"},      {"HEHDT", "other_port"},  {"GPVTG", "not_configured"},
        {"CDDSC", "not_offered"},   {"GPXYZ", "not_offered"}, {"BWC", "not_offered"},
    };
    EXPECT_EQ(States(0, 1000 + Missing_After_Ms - 1), expected);
    EXPECT_EQ(States(0, 1000 + Missing_After_Ms)["GPGGA"], "missing");
}

TEST_F(Monitor_Rows_Test, ALineOfNoKnownPortIsHeldAgainstEveryPort)
{
    Feed_At(framer, Gga, 1000);
    const std::map<std::string, std::string> expected = {
        {"GPGGA", "arriving"}, {"HDT", "missing"}, {"RMC", "port_disabled"}, {"BWC", "not_offered"}};
    EXPECT_EQ(States(-1, 2000), expected);
    EXPECT_FALSE(Monitor_Passes(Monitor_Rows(config, stats, -1, 2000)));
}

TEST_F(Monitor_Rows_Test, PassesOnlyWithEverySentenceInAndNoChecksumFailed)
{
    Feed_At(framer, Gga, 1000);
    EXPECT_TRUE(Monitor_Passes(Monitor_Rows(config, stats, 0, 2000)));
    Feed_At(framer, Bad_Checksum(Nmea_Sentence("GPVTG,1")), 1500);  // on a sentence nobody configured
    EXPECT_FALSE(Monitor_Passes(Monitor_Rows(config, stats, 0, 2000)));
}

TEST_F(Monitor_Rows_Test, OnlyBadChecksumsLeaveAConfiguredSentenceMissing)
{
    Feed_At(framer, Bad_Checksum(Gga), 1000);
    EXPECT_EQ(States(0, 1500)["GPGGA"], "missing");
}

TEST(Monitor_Config, WithoutParGenNoPortIsEnabled)
{
    TTemp_Dir dir;
    Write_Test_File(dir / "NMEA_0183_Set_Access.xml", Access_Xml({Access_Row("Y", "GGA", "", "RS232", "")}));
    const TMonitor_Config config = Read_Monitor_Config(TProject_Files(Project_In(dir)));
    EXPECT_FALSE(config.Has_ParGen);
    EXPECT_EQ(config.Port_Bits, 0);
    TLine_Statistics stats;
    TNmea_Framer framer(stats);
    Feed_At(framer, Gga, 1);
    EXPECT_EQ(Monitor_Rows(config, stats, 0, 2).at(0).State, TRow_State::Port_Disabled);
}

}  // namespace
