// Tests of the objects map: its lines, its code page and the rows that lose characters.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "nmea/UNMEA_0183_Layout.h"
#include "nmea/UNMEA_0183_Objects_Map.h"
#include "nmea/test_layout_fixture.h"

namespace {

// Creates the map from project files in a temporary folder and compares it byte for byte. A test
// gives access rows and port flags to the fixture, which writes both files, creates the map and
// hands back its lines; tests on missing or broken files arrange the folder themselves. Byte
// numbers start at 0 and run on from sentence to sentence, so where one starts also proves the
// size of the one before it.
const std::string Header = "Byte; Sentence; Field; Serial; Mnemonic;";

// Writes the project files, creates the map and returns its lines (each must end with CR LF).
class Objects_Map : public testing::Test {
protected:
    TTemp_Dir dir;
    // Initialised from dir, so it has to stay declared after it.
    TWorkspace ws = Project_In(dir);

    std::vector<std::string> Map_Lines(const std::vector<std::string>& rows, const std::string& ports = Ports_Xml("1", "1", "1"))
    {
        dir.Write("ParGen.xml", ports);
        dir.Write("NMEA_0183_Set_Access.xml", Access_Xml(rows));
        return Created_Lines();
    }

    std::vector<std::string> Created_Lines()
    {
        const std::string out = dir / "map.csv";
        const TResult<> created = Create_Objects_Map(ws, out);
        EXPECT_TRUE(created) << created.error();
        const std::string bytes = Read_File(out).value_or("");
        std::vector<std::string> lines;
        std::string joined;
        // Only text closed by CR LF becomes a line. A leftover tail after the last pair is in
        // bytes but not in joined, so the comparison below fails on it.
        for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(bytes.substr(start, end - start));
            joined += lines.back() + "\r\n";
        }
        EXPECT_EQ(joined, bytes) << "every line, the last included, ends with CR LF";
        return lines;
    }
};

}  // namespace

TEST(Byte_List, JoinsConsecutiveNumbers)
{
    struct Case {
        int start, count;
        const char* text;
    } cases[] = {{12, 1, "12"}, {7, 4, "7-8-9-10"}, {0, 0, ""}, {3, 2, "3-4"}, {98, 3, "98-99-100"}};
    for (const Case& c : cases) EXPECT_EQ(Byte_List(c.start, c.count), c.text);
    // 62 numbers from 4 end at 4 + 62 - 1 = 65.
    const std::string vdm = Byte_List(4, 62);
    EXPECT_EQ(vdm.substr(0, 4), "4-5-");
    EXPECT_EQ(vdm.substr(vdm.size() - 6), "-64-65");
}

TEST_F(Objects_Map, GgaThenHdt)
{
    const auto lines = Map_Lines({Access_Row("Y", "GGA", "", "RS232", "gps"), Access_Row("N", "MTW", "", "RS232", ""),
                                  Access_Row("Y", "HDT", "", "RS232", "gyro")});
    // One header, 19 GGA lines and 2 HDT lines. GGA fills bytes 0 to 38 and the disabled MTW takes
    // none, so HDT starts at 39 and ends at 43.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], Header);
    EXPECT_EQ(lines[1], "0;GGA;UTC of position, Hours [decimal];RS232;gps;");
    EXPECT_EQ(lines[4], "3-4;GGA;UTC of position, decimal-fraction of seconds [decimal];RS232;gps;");
    EXPECT_EQ(lines[7], "7-8-9-10;GGA;Latitude, Minutes [floating point];RS232;gps;");
    EXPECT_EQ(lines[19], "37-38;GGA;Differential reference station ID [decimal];RS232;gps;");
    EXPECT_EQ(lines[20], "39-40-41-42;HDT;Heading, degrees True, Number [floating point];RS232;gyro;");
    EXPECT_EQ(lines[21], "43;HDT;Heading, degrees True [character];RS232;gyro;");
}

TEST_F(Objects_Map, DepthSentenceLeavesItsLastBytesUnlisted)
{
    const auto lines = Map_Lines({Access_Row("Y", "DBT", "", "RS232", ""), Access_Row("Y", "HDT", "", "RS232", "")});
    // One header, 6 DBT lines and 2 HDT lines. The listed DBT bytes end at 14, yet HDT starts at
    // 21: DBT takes 21 bytes, and 15 to 20 have no line.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], "14;DBT;Water depth, Fathoms, Unit [character];RS232;;");
    EXPECT_EQ(lines[7], "21-22-23-24;HDT;Heading, degrees True, Number [floating point];RS232;;");
}

TEST_F(Objects_Map, RowsTheImageSkipsAddNothingAndMoveNothing)
{
    const auto lines = Map_Lines({Access_Row("Y", "MTW", "", "RS485 2", ""),   // port disabled
                                  Access_Row("Y", "BWC", "", "RS232", ""),     // unsupported
                                  Access_Row("y", "GGA", "", "RS232", ""),     // not exactly Y
                                  Access_Row("Y", "MTW", "", " rs232", "w"),   // stored texts as they are
                                  Access_Row("Y", "ROT", "", "RS485 1", "r")},
                                 Ports_Xml("1", "1", "0"));
    // The header plus two lines for each of the last two rows. MTW takes bytes 0 to 4, so ROT
    // starts at 5; a skipped row that still took space would shift both.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "0-1-2-3;MTW;Water temperature, Number [floating point]; rs232;w;");
    EXPECT_EQ(lines[3], "5-6-7-8;ROT;Rate of turn, degrees/minute, Number [floating point];RS485 1;r;");
}

TEST_F(Objects_Map, SentenceTextIsLookedUpTrimmedButWrittenAsStored)
{
    const auto lines = Map_Lines({Access_Row("Y", " hdt ", "", "RS232", "a;b")});
    ASSERT_EQ(lines.size(), 3u);
    // The semicolon in the mnemonic is written without quotes or escape, so this line splits into
    // one field more than the header.
    EXPECT_EQ(lines[2], "4; hdt ;Heading, degrees True [character];RS232;a;b;");
}

TEST_F(Objects_Map, WrittenInWindows1252)
{
    const auto lines = Map_Lines({Access_Row("Y", "ALR", "", "RS232", "caf\xC3\xA9 \xCE\xA9"),
                                  Access_Row("Y", "VWT", "", "RS232", "")});
    ASSERT_EQ(lines.size(), 17u);
    // The UTF-8 pair C3 A9 becomes the single byte E9. Omega has no place in Windows-1252 and
    // becomes a question mark.
    EXPECT_EQ(lines[7], "8;ALR;Alarm\x92s acknowledge state [character];RS232;caf\xE9 ?;");
    EXPECT_EQ(lines[9].substr(0, 14), "59-60-61-62;VW");
    EXPECT_NE(lines[9].find("0 to 180\xB0, Number"), std::string::npos) << lines[9];
}

TEST_F(Objects_Map, ListsOnlyTheEntriesTheDeviceStores)
{
    const std::vector<std::string> rows(Stored_Sentence_Entries + 2, Access_Row("Y", "HDT", "", "RS232", ""));
    const auto lines = Map_Lines(rows);
    // Each HDT row gives two lines and takes 5 bytes. The last byte 639 means 640 / 5 = 128
    // entries; the two extra rows would have gone on to 649.
    ASSERT_EQ(lines.size(), 1u + 2u * Stored_Sentence_Entries);
    EXPECT_EQ(lines.back(), "639;HDT;Heading, degrees True [character];RS232;;");
}

TEST_F(Objects_Map, HeaderOnlyWithoutRowsOrPorts)
{
    EXPECT_EQ(Created_Lines(), std::vector<std::string>{Header}) << "no project files";
    EXPECT_EQ(Map_Lines({}), std::vector<std::string>{Header}) << "no rows";
    dir.Write("NMEA_0183_Set_Access.xml", Access_Xml({Access_Row("Y", "GGA", "", "RS232", "")}));
    std::filesystem::remove(To_Path(ws.File_ParGen));
    EXPECT_EQ(Created_Lines(), std::vector<std::string>{Header}) << "no ParGen.xml: no port enabled";
}

TEST_F(Objects_Map, FailuresLeaveTheOldMap)
{
    const std::string out = dir.Write("map.csv", "old");
    // Each case breaks one thing: ParGen.xml is malformed, then the access file is, then the
    // listener element is absent.
    struct Case {
        const char* pargen;
        const char* access;
    } cases[] = {{"<Par_Gen><RS232_ENABLE>1</Par_Gen>", "<NMEA_0183><NMEA_Listener/></NMEA_0183>"},
                 {"<Par_Gen/>", "<NMEA_0183><NMEA_Listener></NMEA_0183>"},
                 {"<Par_Gen/>", "<NMEA_0183/>"}};
    for (const Case& c : cases) {
        dir.Write("ParGen.xml", c.pargen);
        dir.Write("NMEA_0183_Set_Access.xml", c.access);
        const TResult<> created = Create_Objects_Map(ws, out);
        ASSERT_FALSE(created) << c.pargen << c.access;
        EXPECT_FALSE(created.error().empty());
        EXPECT_EQ(Read_File(out), "old");
    }
    // With a valid access file in place, only the missing target folder is left to make the
    // creation fail.
    dir.Write("NMEA_0183_Set_Access.xml", Access_Xml({}));
    EXPECT_FALSE(Create_Objects_Map(ws, Join_Path(dir / "no_such_folder", "map.csv")));
}
