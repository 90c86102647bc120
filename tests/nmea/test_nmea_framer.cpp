// The framer: each kind of line and fault, names and fields, tag blocks, and bytes split anywhere.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "nmea/Nmea_Framer.h"
#include "support/Nmea_Test_Lines.h"

namespace {

const std::string Gga = Nmea_Sentence("GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string Hdt = Nmea_Sentence("HEHDT,274.07,T");

std::vector<TKept_Line> Frame(const std::string& bytes)
{
    TKeeping_Sink sink;
    TNmea_Framer framer(sink);
    framer.Feed(bytes, 5);
    framer.Finish(7);
    return sink.Lines;
}

struct TFrame_Case {
    const char* Name;
    std::string Bytes;
    std::vector<TLine_Kind> Kinds;
};

TEST(Nmea_Framer, EachLineGetsItsKindAndNothingIsDropped)
{
    using K = TLine_Kind;
    const std::string long_body = "GPXTE," + std::string(80, '1');
    const std::string bad_sum = Bad_Checksum(Hdt);
    std::string lower = Hdt;
    for (size_t i = lower.size() - 2; i < lower.size(); ++i) lower[i] = static_cast<char>(std::tolower(lower[i]));
    const std::string at_limit = Nmea_Sentence("GPXTE," + std::string(80 - 10, '2'));  // 80 before CR
    const TFrame_Case cases[] = {
        {"good", Gga + "\r\n", {K::Sentence}},
        {"encapsulation", Nmea_Sentence("AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0", '!') + "\r\n", {K::Sentence}},
        {"lower-case checksum digits", lower + "\r\n", {K::Sentence}},
        {"bad checksum", bad_sum + "\r\n", {K::Bad_Checksum}},
        {"checksum not hexadecimal", "$HEHDT,274.07,T*G1\r\n", {K::Bad_Checksum}},
        {"text after the checksum", Hdt + "x\r\n", {K::Bad_Checksum}},
        {"missing checksum", "$HEHDT,274.07,T\r\n", {K::No_Checksum}},
        {"lone LF", Hdt + "\n", {K::No_Cr_Lf}},
        {"lone CR then the next line", Hdt + "\r" + Gga + "\r\n", {K::No_Cr_Lf, K::Sentence}},
        {"82 characters with CR LF", at_limit + "\r\n", {K::Sentence}},
        {"one character too many", Nmea_Sentence("GPXTE," + std::string(80 - 9, '2')) + "\r\n" + Hdt + "\r\n",
         {K::Over_Long, K::Sentence}},
        {"endless line", "$" + long_body + long_body + "\r\n" + Hdt + "\r\n", {K::Over_Long, K::Sentence}},
        {"restart in the middle", Gga.substr(0, 30) + Hdt + "\r\n", {K::Cut, K::Sentence}},
        {"port ends in the middle", Hdt + "\r\n" + Gga.substr(0, 20), {K::Sentence, K::Cut}},
        {"binary noise between lines", "\x01\xff\x80" + Hdt + "\r\n", {K::Garbage, K::Sentence}},
        {"binary inside a line", "$HEHDT,2\x02" "74.07,T*00\r\n", {K::Garbage}},
        {"text outside lines, one report a text line", "hello\r\nworld\r\n" + Hdt + "\r\n",
         {K::Garbage, K::Garbage, K::Sentence}},
        {"no address", "$,1,2*00\r\n$\r\n", {K::No_Address, K::No_Address}},
        {"address in lower case", Nmea_Sentence("gphdt,1,T") + "\r\n", {K::No_Address}},
        {"tag block before a sentence", "\\s:r3669961,c:1120959341*0C\\" + Hdt + "\r\n", {K::Sentence}},
        {"tag block without a sentence", "\\s:r3669961*00\\\r\n", {K::No_Address}},
        {"blank lines are no lines", "\r\n\r\n" + Hdt + "\r\n\n", {K::Sentence}},
    };
    for (const TFrame_Case& c : cases) {
        std::vector<TLine_Kind> kinds;
        for (const TKept_Line& l : Frame(c.Bytes)) kinds.push_back(l.Kind);
        EXPECT_EQ(kinds, c.Kinds) << c.Name;
    }
}

TEST(Nmea_Framer, NamesTalkerSentenceAndFields)
{
    struct TName_Case {
        std::string Line;
        const char *Talker, *Sentence;
        int Number;
        const char* Fields;
    };
    const TName_Case cases[] = {
        {Gga, "GN", "GGA", 7, "123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"},
        {Hdt, "HE", "HDT", 13, "274.07,T"},
        {Nmea_Sentence("PJELA,1,2"), "P", "$PJELA", 35, "1,2"},
        {Nmea_Sentence("PSTKTSX5,9"), "P", "$PSTKTSX5", 52, "9"},
        {Nmea_Sentence("VTHA0,3"), "", "$VTHA0", 41, "3"},
        {Nmea_Sentence("PGRME,15.0,M"), "P", "$PGRME", -1, "15.0,M"},
        {Nmea_Sentence("GPBWC,1"), "GP", "BWC", 2, "1"},
        {Nmea_Sentence("GPXYZ,1"), "GP", "XYZ", -1, "1"},
        {Nmea_Sentence("GPHDT"), "GP", "HDT", 13, ""},
        {Nmea_Sentence("VTHA4,1", '!'), "VT", "HA4", -1, "1"},  // the catalogue's own addresses start with $
    };
    for (const TName_Case& c : cases) {
        const std::vector<TKept_Line> lines = Frame(c.Line + "\r\n");
        ASSERT_EQ(lines.size(), 1u) << c.Line;
        EXPECT_EQ(lines[0].Kind, TLine_Kind::Sentence) << c.Line;
        EXPECT_EQ(lines[0].Raw, c.Line);
        EXPECT_EQ(lines[0].Talker, c.Talker) << c.Line;
        EXPECT_EQ(lines[0].Sentence, c.Sentence) << c.Line;
        EXPECT_EQ(lines[0].Number, c.Number) << c.Line;
        EXPECT_EQ(lines[0].Fields, c.Fields) << c.Line;
    }
}

TEST(Nmea_Framer, FaultyLinesStillNameTheirSentence)
{
    const std::vector<TKept_Line> lines = Frame(Gga.substr(0, 25) + "$HEHDT,1,T*00\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Kind, TLine_Kind::Cut);
    EXPECT_EQ(lines[0].Sentence, "GGA");
    EXPECT_EQ(lines[1].Kind, TLine_Kind::Bad_Checksum);
    EXPECT_EQ(lines[1].Sentence, "HDT");
}

TEST(Nmea_Framer, BytesSplitAnywhereFrameAlike)
{
    const std::string stream = "\x05" + Gga + "\r\n\\g:1-2-3*00\\" + Hdt + "\r\n" + Hdt.substr(0, 9) + Gga + "\r\n";
    const std::vector<TKept_Line> whole = Frame(stream);
    ASSERT_EQ(whole.size(), 5u);
    for (size_t split = 1; split < stream.size(); ++split) {
        TKeeping_Sink sink;
        TNmea_Framer framer(sink);
        framer.Feed(stream.substr(0, split), 1);
        framer.Feed(stream.substr(split), 2);
        framer.Finish(3);
        ASSERT_EQ(sink.Lines.size(), whole.size()) << split;
        for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(sink.Lines[i].Raw, whole[i].Raw) << split;
    }
}

TEST(Nmea_Framer, LinesCarryTheTimeOfTheBytesThatEndedThem)
{
    TKeeping_Sink sink;
    TNmea_Framer framer(sink);
    framer.Feed(Hdt.substr(0, 5), 100);
    framer.Feed(Hdt.substr(5) + "\r", 200);
    framer.Feed("\n" + Gga.substr(0, 4), 300);
    framer.Finish(400);
    ASSERT_EQ(sink.Lines.size(), 2u);
    EXPECT_EQ(sink.Lines[0].Time_Ms, 300u);
    EXPECT_EQ(sink.Lines[1].Time_Ms, 400u);
    EXPECT_EQ(sink.Lines[1].Kind, TLine_Kind::Cut);
}

TEST(Nmea_Framer, LongGarbageIsReportedInPiecesOfBoundedSize)
{
    const std::vector<TKept_Line> lines = Frame(std::string(1000, 'x'));
    size_t total = 0;
    for (const TKept_Line& l : lines) {
        EXPECT_EQ(l.Kind, TLine_Kind::Garbage);
        EXPECT_LE(l.Raw.size(), Max_Sentence_Chars);
        total += l.Raw.size();
    }
    EXPECT_EQ(total, 1000u);
}

TEST(Nmea_Framer, FieldsByPosition)
{
    EXPECT_EQ(Nmea_Field("a,,c", 0), "a");
    EXPECT_EQ(Nmea_Field("a,,c", 1), "");
    EXPECT_EQ(Nmea_Field("a,,c", 2), "c");
    EXPECT_EQ(Nmea_Field("a,,c", 3), "");
    EXPECT_EQ(Nmea_Field("", 0), "");
}

}  // namespace
