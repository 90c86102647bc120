// Tests of ro40210 new and list, the project option, the refusals, exit codes and the stored language.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Cli_Runner.h"
#include "support/Hidden_Dir.h"

// Runs the command line tool on temporary workspaces and checks its output, its exit code and what
// it leaves on disk. The tests cover creating and listing configurations, names outside ASCII,
// refusals, and how the active configuration and the language are taken from Tessel.xml. A usage
// error exits with 2 and a refused or failed command with 1. Runs share nothing but the workspace
// folder, so what one run stores there decides how the next behaves.
TEST(Cli_Foundation, NewCreatesTheConfigurationAndKeepsItActive)
{
    TTemp_Dir w;
    const TCli_Run r = Run_Cli(w.Path(), {"new", "Plant A"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(Dir_Exists(w / "PROJECTS/Plant A/bin"));
    for (const char* folder : {"MASTER", "LANGUAGE"}) EXPECT_TRUE(Dir_Exists(w / folder)) << folder;
    // The new name is stored and the other values are defaults. A file that was not written
    // compares unequal here instead of crashing the test.
    EXPECT_EQ(Read_File(w / "Tessel.xml"),
              "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
              "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd><lastlang><language>English</language></lastlang>"
              "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
              "<enable_jump_field_tables>0</enable_jump_field_tables><Double_Click_Auto_Size>0</Double_Click_Auto_Size>"
              "</lastinternet></Conf_Settings>");
}

TEST(Cli_Foundation, ListPrintsFoldersInNameOrder)
{
    TTemp_Dir w;
    // The folders are made out of order, so the sorted list cannot come from the order of
    // creation.
    for (const char* name : {"b", "Plant A", "a"}) Force_Dirs(Join_Path(w / "PROJECTS", name));
    // Neither the hidden folder nor the plain file below is a configuration, and both must stay
    // out of the list.
    Make_Hidden_Dir(w / "PROJECTS", "hidden");
    Write_Test_File(w / "PROJECTS/file.csv", "x");
    const TCli_Run r = Run_Cli(w.Path(), {"list"});
    EXPECT_EQ(r.Exit, 0) << r.Err;
    // Names sort by byte value, so the capital P (0x50) comes before a (0x61).
    EXPECT_EQ(r.Out, "Plant A\na\nb\n");
    // This folder has no PROJECTS folder of its own, which gives an empty list.
    EXPECT_EQ(Run_Cli(w / "PROJECTS/a", {"list"}).Out, "");
}

// On Windows the arguments come from the wide command line and the output is UTF-8, not the code pages.
TEST(Cli_Foundation, NamesOutsideAsciiPassThroughArgumentsAndOutput)
{
    TTemp_Dir w;
    // The literal is split after \x9C because the letters b and e that follow are hex digits and
    // would be taken into the escape.
    const std::string name = "\xC3\x9C" "berseehafen \xE6\x9D\xB1\xE4\xBA\xAC";  // Überseehafen 東京
    const TCli_Run made = Run_Cli(w.Path(), {"new", name});
    EXPECT_EQ(made.Exit, 0) << made.Err;
    EXPECT_TRUE(Dir_Exists(Join_Path(Join_Path(w / "PROJECTS", name), "bin")));
    EXPECT_EQ(Run_Cli(w.Path(), {"list"}).Out, name + "\n");
}

TEST(Cli_Foundation, RefusalsAndTheirExitCodes)
{
    TTemp_Dir w;
    Force_Dirs(w / "PROJECTS/Old");
    // An empty err stands for a usage error: some message must appear, but its wording is left
    // open. The other cases pin the exact text.
    struct Case { std::vector<std::string> args; int code; std::string err; } cases[] = {
        {{"new", ""}, 1, "Error! Name Project is not valid\n"},
        {{"new", "Old"}, 1, "Error! Name project is not valid because directory already exists\n"},
        {{"new", "a/b"}, 1, "Error! Name project is not valid\nThe name may not contain: /\n"},
        {{"new", ".."}, 1, "Error! Name project is not valid\nThe name may not contain: .\n"},
        {{"new", "  "}, 1, "Error! Name project is not valid\nThe name is empty.\n"},
        {{"new"}, 2, ""},
        {{"new", "x", "y"}, 2, ""},
        {{"list", "extra"}, 2, ""},
        {{"--project", "../Old", "list"}, 2, ""},
        {{"map", "-o", "m.csv"}, 1, "Error! Project not Valid\n"},                     // none active
        {{"--project", "Gone", "map", "-o", "m.csv"}, 1, "Error! Project not Valid\n"},  // folder missing
    };
    for (const Case& c : cases) {
        const TCli_Run r = Run_Cli(w.Path(), c.args);
        const std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(r.Exit, c.code) << what << r.Err;
        if (c.err.empty()) {
            EXPECT_NE(r.Err, "") << what;
        } else {
            EXPECT_EQ(r.Err, c.err) << what;
        }
    }
    // No refused run may store anything. The case with no active configuration depends on this, as
    // all cases share one workspace.
    EXPECT_FALSE(File_Exists(w / "Tessel.xml"));
    // A workspace folder that does not exist is a failure, not an empty list.
    EXPECT_EQ(Run_Cli(w / "missing", {"list"}).Exit, 1);
}

TEST(Cli_Foundation, ProjectOptionAndStoredProjectSelectTheConfiguration)
{
    TTemp_Dir w;
    // Made by hand and not with new, so it exists without becoming the active configuration.
    Force_Dirs(w / "PROJECTS/Other");
    ASSERT_EQ(Run_Cli(w.Path(), {"new", "Plant A"}).Exit, 0);
    const std::string map = w / "m.csv";
    // The first run names no project and depends on the one stored by new; the second overrides it
    // for that run.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"map", "-o", map},
                                                 std::vector<std::string>{"--project", "Other", "map", "-o", map}}) {
        const TCli_Run r = Run_Cli(w.Path(), args);
        EXPECT_EQ(r.Exit, 0) << r.Err;
        EXPECT_TRUE(File_Exists(map));
        // Without this, the file of the first run would satisfy the check of the second.
        std::filesystem::remove(To_Path(map));
    }
    // Naming a project with the option must not replace the stored one.
    EXPECT_NE(Read_File(w / "Tessel.xml")->find("<projectname>Plant A</projectname>"), std::string::npos);
}

TEST(Cli_Foundation, MessagesComeFromTheStoredLanguage)
{
    TTemp_Dir w;
    Force_Dirs(w / "LANGUAGE");
    // Only this one text is given. It takes the place of "Error! Name Project is not valid", which
    // the same command prints in English.
    Write_Test_File(w / "LANGUAGE/Italiano.lng", "STR107 = Errore! Nome vuoto\n");
    Write_Test_File(w / "Tessel.xml", "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    const TCli_Run r = Run_Cli(w.Path(), {"new", ""});
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Err, "Errore! Nome vuoto\n");
}
