// Tests of how ro40210 opens its workspace: read-only commands create nothing, a fall-back from a portable
// folder that may not be written is said, and the update job names the configuration it sends.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Cli_Runner.h"

// A command that only reads makes no folder and no file in the workspace, and sweeps nothing; one that
// writes still lays the workspace out.
TEST(Cli_Workspace, ReadOnlyCommandsCreateNothing)
{
    TTemp_Dir elsewhere;
    const std::string image = elsewhere.Write("device.bin", std::string(3584, '\0'));
    const std::vector<std::vector<std::string>> reading = {
        {"inspect", image}, {"inspect", image, "--json"}, {"list"}, {"where"}, {"languages"}, {"texts"}, {"catalogue"},
        {"--project", "P", "check"},
    };
    for (const std::vector<std::string>& args : reading) {
        TTemp_Dir ws;
        const std::string stale = ws.Write(".Tessel.xml.ro40210-tmp-999999999-1", "left by a kill");
        const TCli_Run r = Run_Cli(ws.Path(), args);
        EXPECT_EQ(Names_In(ws.Path()), std::vector<std::string>{".Tessel.xml.ro40210-tmp-999999999-1"}) << args[0] << ": " << r.Err;
    }
    TTemp_Dir ws;
    ASSERT_EQ(Run_Cli(ws.Path(), {"new", "P"}).Exit, 0);
    for (const char* made : {"LANGUAGE", "MASTER", "PROJECTS"}) EXPECT_TRUE(Dir_Exists(ws / made)) << made;
    EXPECT_TRUE(File_Exists(ws / "Tessel.xml"));
}

// The job and the update say which configuration they send (not for the firmware alone), on standard error so
// that standard output stays what it was.
TEST(Cli_Workspace, TheJobNamesTheConfigurationItSends)
{
    TTemp_Dir ws;
    const std::string project = Make_Cli_Project(ws.Path());
    ASSERT_TRUE(Create_Dir(ws / "MASTER"));
    for (const char* option : {"0", "1", "2"}) {
        const TCli_Run r = Run_Cli(ws.Path(), {"--project", "P", "job", "--ip", "127.0.0.1", "--option", option, "-o", ws / "job.xml"});
        EXPECT_EQ(r.Exit, 0) << r.Err;
        EXPECT_EQ(r.Out, ws / "job.xml" + "\n");
        EXPECT_EQ(r.Err, std::string(option) == "1" ? "" : "job: Configuration sent: P (" + project + ")\n") << option;
    }
}

#ifndef _WIN32
// A portable copy in a folder that may not be written keeps its workspace in the user's data folder; every
// command says so, for a user who thinks it works beside the program. The folder is made read-only by a bind
// mount in a mount namespace of the test's own (root ignores the permission bits).
TEST(Cli_Workspace, AFallBackFromAReadOnlyPortableFolderIsSaid)
{
    TTemp_Dir root;
    ASSERT_TRUE(Force_Dirs(root / "bin"));
    const std::string copy = root / "bin/ro40210";
    std::error_code ec;
    std::filesystem::copy_file(To_Path(Program_Beside_Tests(RO40210_CLI_NAME)), To_Path(copy), ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string bin = Shell_Quoted(root / "bin");
    const std::string script = "mount --bind " + bin + " " + bin + " && mount -o remount,bind,ro " + bin + " || exit 77; HOME=" +
                               Shell_Quoted(root / "home") + " XDG_DATA_HOME= " + Shell_Quoted(copy) + " list";
    const int rc = Run_Program("unshare", {"--mount", "sh", "-c", script}, root / "out", root / "err");
    if (rc == 77 || rc == 127 || (rc == 1 && Read_File(root / "err").value_or("").find("unshare") != std::string::npos))
        GTEST_SKIP() << "no mount namespace here: " << Read_File(root / "err").value_or("");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Read_File(root / "err").value_or(""),
              "ro40210: The program's folder may not be written; using the workspace " + (root / "home/.local/share/RO40210") + "\n");
}
#endif
