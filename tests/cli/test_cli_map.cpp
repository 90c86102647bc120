// Tests of ro40210 catalogue and map: the fields, the map of a project and rows the code page loses.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "nmea/test_layout_fixture.h"
#include "support/Cli_Runner.h"

namespace {

// Checks the two commands that print tables: catalogue, which lists the known sentences and their
// fields, and map, which writes the byte position of each field of a project to a CSV file. Lines
// splits the catalogue so that single rows can be checked by index, while the map is compared as
// raw bytes because its line ends and its code page matter. The map tests build project P from
// port settings and access rows, run the tool once for each check and then look at the exit code,
// the messages and the file.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The last line break does not produce an empty extra line, so the count of lines equals the
    // count of rows.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Cli_Catalogue, PrintsEveryFieldAndOneLinePerUnsupportedSentence)
{
    TTemp_Dir dir;
    const TCli_Run run = Run_Cli(dir.Path(), {"catalogue"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    // One header, 407 field rows and 8 rows for unsupported sentences make 416. The test must stop
    // here on a mismatch, as the checks below index into the list.
    ASSERT_EQ(lines.size(), 1u + 407u + 8u);
    EXPECT_EQ(lines.front(), "No;Sentence;Size;Supported;Field;Dimension");
    EXPECT_EQ(lines[1], "1;ZDA;11;1;hour [decimal];1");
    // An unsupported sentence gets a single row with no field name and dimension 0.
    EXPECT_EQ(lines[10], "2;BWC;11;0;;0");
    EXPECT_EQ(lines.back(), "67;$PASHR;36;1;IMU & Sensor Status [character];1");
    EXPECT_NE(run.Out.find("64;ALR;59;1;Alarm\xE2\x80\x99s acknowledge state [character];1\n"), std::string::npos);

    EXPECT_EQ(Run_Cli(dir.Path(), {"catalogue", "extra"}).Exit, 2);
}

TEST(Cli_Map, WritesTheMapOfTheProject)
{
    TTemp_Dir dir;
    Make_Cli_Project(dir.Path(), Ports_Xml("1", "0", "0"),
                     Access_Xml({Access_Row("Y", "HDT", "", "RS232", "gyro"), Access_Row("N", "GGA", "", "RS232", "")}));
    // The output file already exists, so the command has to replace its content without being told
    // to.
    const std::string out = dir.Write("map.csv", "old");
    const TCli_Run run = Run_Cli(dir.Path(), {"--project", "P", "map", "-o", out});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // The heading takes bytes 0 to 3 as a floating point number and its character takes byte 4.
    // The GGA row is marked "N" and takes up no bytes. Lines end in CR LF.
    const std::string expected = "Byte; Sentence; Field; Serial; Mnemonic;\r\n"
                                 "0-1-2-3;HDT;Heading, degrees True, Number [floating point];RS232;gyro;\r\n"
                                 "4;HDT;Heading, degrees True [character];RS232;gyro;\r\n";
    EXPECT_EQ(Read_File(out).value_or(""), expected);
}

TEST(Cli_Map, WarnsOfRowsTheCodePageCannotKeepAndStillWrites)
{
    TTemp_Dir dir;
    // Row 1 holds a letter the code page has, row 2 one it lacks but is switched off, and row 3 is
    // active with two characters it lacks. Only row 3 may be reported, and only once.
    Make_Cli_Project(dir.Path(), Ports_Xml("1", "0", "0"),
                     Access_Xml({Access_Row("Y", "HDT", "", "RS232", "\xC3\xB6l"),
                                 Access_Row("N", "HDT", "", "RS232", "\xCE\x94"),
                                 Access_Row("Y", "VTG", "", "RS232", "\xCE\x94p \xC3\xB6lfilter \xF0\x9F\x98\x80")}));
    const std::string out = dir / "map.csv";
    const TCli_Run run = Run_Cli(dir.Path(), {"--project", "P", "map", "-o", out});
    // Lost characters are a warning: the exit code stays 0 and the file is still written.
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Err, "map: These rows hold characters the objects map cannot keep: 3\n");
    // The letter C3 B6 becomes the single byte F6. Each character that does not fit becomes one
    // question mark, even the last one, which takes four bytes in UTF-8.
    EXPECT_NE(Read_File(out).value_or("").find(";RS232;?p \xF6lfilter ?;\r\n"), std::string::npos);
}

TEST(Cli_Map, UsageAndFailures)
{
    TTemp_Dir dir;
    // The access file is malformed for all four cases. The first three must still exit with 2, so
    // wrong arguments take precedence over a bad file.
    Make_Cli_Project(dir.Path(), Ports_Xml("1", "1", "1"), "<NMEA_0183><NMEA_Listener>");
    const std::string out = dir / "map.csv";
    struct Case {
        std::vector<std::string> args;
        int exit;
    } cases[] = {
        {{"--project", "P", "map"}, 2},
        {{"--project", "P", "map", "-o"}, 2},
        {{"--project", "P", "map", "--force", "-o", out}, 2},
        {{"--project", "P", "map", "-o", out}, 1},  // malformed access file
    };
    for (const Case& c : cases) {
        const TCli_Run run = Run_Cli(dir.Path(), c.args);
        EXPECT_EQ(run.Exit, c.exit) << c.args.back();
        EXPECT_FALSE(run.Err.empty()) << c.args.back();
        // The cases share one output path, so a file left by one of them would also fail those
        // that follow.
        EXPECT_FALSE(File_Exists(out)) << c.args.back();
    }
}
