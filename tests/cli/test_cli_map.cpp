#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "common/UComon_Files.h"
#include "nmea/test_layout_fixture.h"

namespace {

struct TRun {
    int Exit = -1;
    std::string Out, Err;
};

std::string Quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs ro40210 on the workspace dir with the given arguments, capturing both outputs.
TRun Run_Cli(const TTemp_Dir& dir, const std::vector<std::string>& args)
{
    std::string command = Quoted(RO40210_CLI_PATH) + " --workspace " + Quoted(dir.Path());
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " >" + Quoted(dir.File("stdout.txt")) + " 2>" + Quoted(dir.File("stderr.txt"));
    const int status = std::system(command.c_str());
    TRun run;
    if (WIFEXITED(status)) run.Exit = WEXITSTATUS(status);
    run.Out = Read_File(dir.File("stdout.txt")).value_or("");
    run.Err = Read_File(dir.File("stderr.txt")).value_or("");
    return run;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A configuration "P" in the workspace with both project files.
void Make_Project(const TTemp_Dir& dir, const std::string& pargen, const std::string& access)
{
    const std::string project = Join_Path(Join_Path(dir.Path(), "PROJECTS"), "P");
    Force_Dirs(Join_Path(project, "bin"));
    Write_File_Atomic(Join_Path(project, "ParGen.xml"), pargen);
    Write_File_Atomic(Join_Path(project, "NMEA_0183_Set_Access.xml"), access);
}

}  // namespace

TEST(Cli_Catalogue, PrintsEveryFieldAndOneLinePerUnsupportedSentence)
{
    TTemp_Dir dir;
    const TRun run = Run_Cli(dir, {"catalogue"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 1u + 407u + 8u);
    EXPECT_EQ(lines.front(), "No;Sentence;Size;Supported;Field;Dimension");
    EXPECT_EQ(lines[1], "1;ZDA;11;1;hour [decimal];1");
    EXPECT_EQ(lines[10], "2;BWC;11;0;;0");
    EXPECT_EQ(lines.back(), "67;$PASHR;36;1;IMU & Sensor Status [character];1");
    EXPECT_NE(run.Out.find("64;ALR;59;1;Alarm\xE2\x80\x99s acknowledge state [character];1\n"), std::string::npos);

    EXPECT_EQ(Run_Cli(dir, {"catalogue", "extra"}).Exit, 2);
}

TEST(Cli_Map, WritesTheMapOfTheProject)
{
    TTemp_Dir dir;
    Make_Project(dir, Ports_Xml("1", "0", "0"),
                 Access_Xml({Access_Row("Y", "HDT", "", "RS232", "gyro"), Access_Row("Y", "GGA", "", "RS485 2", "")}));
    const std::string out = dir.Write("map.csv", "old");
    const TRun run = Run_Cli(dir, {"--project", "P", "map", "-o", out});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::string expected = "Byte; Sentence; Field; Serial; Mnemonic;\r\n"
                                 "0-1-2-3;HDT;Heading, degrees True, Number [floating point];RS232;gyro;\r\n"
                                 "4;HDT;Heading, degrees True [character];RS232;gyro;\r\n";
    EXPECT_EQ(Read_File(out).value_or(""), expected);
}

TEST(Cli_Map, UsageAndFailures)
{
    TTemp_Dir dir;
    Make_Project(dir, Ports_Xml("1", "1", "1"), "<NMEA_0183><NMEA_Listener>");
    const std::string out = dir.File("map.csv");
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
        const TRun run = Run_Cli(dir, c.args);
        EXPECT_EQ(run.Exit, c.exit) << c.args.back();
        EXPECT_FALSE(run.Err.empty()) << c.args.back();
        EXPECT_FALSE(File_Exists(out)) << c.args.back();
    }
}
