// ro40210 update (Step 6 without windows, against the simulator) and ro40210 inspect.
#include <gtest/gtest.h>

#include "support/Cli_Runner.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

TEST(Cli_Update, RunsTheToolAndEndsWithItsResult)
{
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
