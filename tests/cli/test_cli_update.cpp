// ro40210 update (Step 6 without windows, against the simulator) and ro40210 inspect.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "support/Cli_Runner.h"
#include "support/Echo_Permitted.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

TEST(Cli_Update, RunsTheToolAndEndsWithItsResult)
{
    if (!Echo_Permitted()) GTEST_SKIP() << "this user may not send ICMP echoes, which the update checks first";
    struct Case {
        std::vector<std::string> simulator;
        int exit;
        const char* report;
    } cases[] = {
        {{}, 0, "Result: the update succeeded"},
        {{"--refuse-protection"}, 1, "access violation"},
    };
    for (const Case& c : cases) {
        TUpdate_Workspace ws(5000, "RMC");
        std::filesystem::remove(Bank_File_Path(ws.Workspace));  // the command writes it
        auto sim = ws.Start_Simulator(Test_Loopback(26), c.simulator);
        const TCli_Run run = Run_Cli(ws.Dir(), {"--project", "P", "update", "--ip", Test_Loopback(26), "--option", "2"});
        EXPECT_EQ(run.Exit, c.exit) << run.Out << run.Err;
        EXPECT_NE(run.Out.find(c.report), std::string::npos) << run.Out;
        EXPECT_EQ(Read_File(Bank_File_Path(ws.Workspace)), std::string(ws.Bank.begin(), ws.Bank.end()));
        EXPECT_EQ(ws.Memory_Bytes("configuration"), c.exit == 0 ? std::optional(ws.Bank) : std::nullopt);
    }
}

// Ctrl+C while the tool works: the command does not die under it, the tool stops cleanly and the command
// ends with its result.
TEST(Cli_Update, CtrlCStopsTheToolCleanly)
{
    TUpdate_Workspace ws(600000, "RMC");
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
    Write_Test_File(ws.Memory("firmware"), Firmware_Bytes(1000));  // the firmware in use, which stays
    auto sim = ws.Start_Simulator(Test_Loopback(28), {"--delay-ms", "40"});
    TChild_Process cli({RO40210_CLI_PATH, "--workspace", ws.Dir(), "--project", "P", "update", "--ip", Test_Loopback(28), "--option", "1"},
                       ws.Dir() + "/cli-output.txt");
    ASSERT_TRUE(cli.Wait_For_Output("  written ", 20000)) << cli.Output();
    cli.Signal(SIGINT);  // the terminal's Ctrl+C reaches the whole group; here the command alone, which passes it on
    EXPECT_EQ(cli.Wait(20000), 1) << cli.Output();
    EXPECT_NE(cli.Output().find("(firmware) cancelled during the write"), std::string::npos) << cli.Output();
    EXPECT_TRUE(Application_Runs(Test_Loopback(28)));
    EXPECT_EQ(ws.Memory_Bytes("firmware"), Bytes_Of(Firmware_Bytes(1000)));
}

// Without a tool of its own, a named workspace would have its job read elsewhere: nothing runs.
TEST(Cli_Update, RefusesAToolThatReadsAnotherWorkspacesJob)
{
    TUpdate_Workspace ws(5000, "RMC");
    std::filesystem::remove(ws.Tool());
    const TCli_Run run = Run_Cli(ws.Dir(), {"--project", "P", "update", "--ip", "127.0.0.26", "--option", "2"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("reads its job in"), std::string::npos) << run.Err;
    EXPECT_FALSE(File_Exists(ws.Dir() + "/Ethernet_Update.xml"));
}

TEST(Cli_Inspect, ShowsTheImageAndTellsWhetherItIsSound)
{
    TUpdate_Workspace ws(10, "RMC");
    std::vector<uint8_t> broken = ws.Bank;
    broken[0x50] ^= 1;
    // The image keeps the name's characters as Latin-1 bytes; the console reads UTF-8.
    Write_Test_File(ws.Workspace.File_ParGen, "<Par_Gen><PROFINET_NAME_STATION>\u00D6lpumpe</PROFINET_NAME_STATION></Par_Gen>");
    const std::vector<uint8_t> latin = Build_Bank_Image(ws.Workspace).Bytes;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> args;
        int exit;
        std::vector<std::string> shown;
    } cases[] = {
        {"sound", ws.Bank, {}, 0,
         {"PROFINET_Name_Of_Station: plant\n", "RS232_Baud_Rate: 4800\n", "Sound: yes\n", "Sentence 20 RMC: port RS232, byte offset 0, index 0\n"}},
        {"json", ws.Bank, {"--json"}, 0, {"\"PROFINET_Name_Of_Station\": \"plant\"", "\"sound\": true", "{\"number\": 20, \"identifier\": \"RMC\""}},
        {"checksum", broken, {}, 1, {"Sound: no, the stored checksum"}},
        {"name beyond ASCII", latin, {}, 0, {"PROFINET_Name_Of_Station: \u00D6lpumpe\n"}},
        {"name beyond ASCII, json", latin, {"--json"}, 0, {"\"PROFINET_Name_Of_Station\": \"\\u00d6lpumpe\""}},
        {"size", std::vector<uint8_t>(ws.Bank.begin(), ws.Bank.begin() + 2048), {"--json"}, 1, {"\"size\": 2048", "\"sound\": false"}},
    };
    for (const Case& c : cases) {
        TTemp_Dir dir;
        const std::string file = dir.Write("image.bin", std::string(c.bytes.begin(), c.bytes.end()));
        std::vector<std::string> args = {"inspect", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCli_Run run = Run_Cli(dir.Path(), args);
        EXPECT_EQ(run.Exit, c.exit) << c.what << run.Err;
        for (const std::string& s : c.shown) EXPECT_NE(run.Out.find(s), std::string::npos) << c.what << ": " << s << "\n" << run.Out;
        EXPECT_EQ(run.Err.empty(), c.exit == 0) << c.what;
    }
}

// What is no image file is refused before it is read: a folder, a device without end, a FIFO no one writes,
// a file larger than the device's configuration region.
TEST(Cli_Inspect, RefusesWhatIsNoImageFile)
{
    TTemp_Dir dir;
    ASSERT_EQ(std::system(("mkfifo " + Shell_Quoted(dir / "fifo")).c_str()), 0);
    const struct {
        std::string file;
        const char* refusal;
    } cases[] = {
        {dir.Path(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "fifo", "not a regular file"},
        {dir.Write("big.bin", std::string(0x10001, '\0')), "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        const TCli_Run run = Run_Cli(dir.Path(), {"inspect", c.file}, {"timeout", "20"});
        EXPECT_EQ(run.Exit, 1) << c.file;
        EXPECT_EQ(run.Err, "inspect: " + c.file + ": " + c.refusal + "\n") << c.file;
        EXPECT_EQ(run.Out, "") << c.file;
    }
}

// What an earlier update wrote comes back by readback, compares equal, and imports into a configuration that
// builds the same image; another configuration's image compares unequal, field by field.
TEST(Cli_Readback, ReadsTheDeviceAndImportAndCompareAgreeWithIt)
{
    TUpdate_Workspace ws(10, "RMC");
    TUpdate_Workspace other(10, "GGA");
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
    Write_Test_File(ws.Memory("configuration"), std::string(ws.Bank.begin(), ws.Bank.end()));
    auto sim = ws.Start_Simulator(Test_Loopback(27));
    const std::string device = Join_Path(ws.Workspace.Project_Dir, "bin/device.bin");

    TCli_Run run = Run_Cli(ws.Dir(), {"--project", "P", "readback", "--ip", Test_Loopback(27)});
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(Read_File(device), std::string(ws.Bank.begin(), ws.Bank.end()));
    run = Run_Cli(ws.Dir(), {"--project", "P", "compare", "--ip", Test_Loopback(27), "--json"});
    EXPECT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out, "{\"equal\": true, \"differences\": []}\n");  // the tool's report goes to standard error
    EXPECT_NE(run.Err.find("Result: the read succeeded"), std::string::npos) << run.Err;

    run = Run_Cli(ws.Dir(), {"import", device, "Q"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(run.Out.find("Not stored in the device, set to defaults: Eth_Conn_*"), std::string::npos) << run.Out;
    run = Run_Cli(ws.Dir(), {"--project", "Q", "bank"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(Read_File(ws.Dir() + "/PROJECTS/Q/bin/bank.bin"), std::string(ws.Bank.begin(), ws.Bank.end()));
    EXPECT_EQ(Run_Cli(ws.Dir(), {"import", device, "Q"}).Exit, 1);  // the name is taken

    const std::string another = Join_Path(other.Workspace.Project_Dir, "bin/bank.bin");
    run = Run_Cli(ws.Dir(), {"--project", "P", "compare", another});
    EXPECT_EQ(run.Exit, 1) << run.Err;
    EXPECT_NE(run.Out.find("Sentence_1: 20 RMC, port RS232, byte offset 0, index 0 / 7 GGA, port RS232, byte offset 0, index 0\n"), std::string::npos)
        << run.Out;
    run = Run_Cli(ws.Dir(), {"--project", "P", "compare", another, "--json"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Out.find("{\"equal\": false, \"differences\": [{\"field\": \"Sentence_1\""), std::string::npos) << run.Out;
    // An image that is not sound becomes no configuration.
    const std::string broken = Join_Path(ws.Dir(), "broken.bin");
    Write_Test_File(broken, std::string(100, 'x'));
    run = Run_Cli(ws.Dir(), {"import", broken, "R"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_FALSE(Dir_Exists(ws.Dir() + "/PROJECTS/R"));
}
