// The update tool against the device simulator, both as programs, on loopback addresses of this file's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "support/Cli_Runner.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

namespace {

const std::vector<uint8_t> Css_Command = {0x0B};

// The losses both loss tests put the update through, by the simulator and by nftables, as fixed patterns
// ('x' drops, each datagram either way takes the next character): a seeded random loss still leaves a
// run of drops possible that outlasts the tries. With no two drops adjacent, a request and its answer
// (two datagrams in a row) fail at most once in a row, so an exchange in lock step gets through by its
// second try, and a window never loses two blocks in a row; the tries left over absorb stray datagrams.
struct TLoss_Case {
    const char* what;
    size_t firmware;
    TUpdate_Option option;
    const char* pattern;
    std::vector<std::string> tool;
};
const TLoss_Case Loss_Cases[] = {
    {"1 MiB and the configuration, 10% each way", 1 << 20, TUpdate_Option::Firmware_And_Configuration, "x.........", {"--no-window"}},
    {"the configuration, 30% each way", 20000, TUpdate_Option::Configuration, "x..x..x...", {"--no-window", "--tries", "12"}},
};

// The pattern's drops as nftables' set of numgen slots: "0, 3, 6" for x..x..x...
std::string Numgen_Slots(const std::string& pattern)
{
    std::string slots;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] == 'x') slots += (slots.empty() ? "" : ", ") + std::to_string(i);
    return slots;
}

// What the case sent landed in the device's memory, and was read back.
void Expect_Landed(const TUpdate_Workspace& ws, const TLoss_Case& c, const std::string& out)
{
    if (c.option != TUpdate_Option::Configuration) {
        EXPECT_EQ(ws.Memory_Bytes("firmware"), ws.Firmware) << c.what;
        EXPECT_NE(out.find("  read back " + std::to_string(ws.Firmware.size()) + " bytes: identical to the file"), std::string::npos) << c.what << "\n" << out;
    }
    EXPECT_EQ(ws.Memory_Bytes("configuration"), ws.Bank) << c.what;
    EXPECT_NE(out.find("  read back " + std::to_string(ws.Bank.size()) + " bytes: identical to the file"), std::string::npos) << c.what << "\n" << out;
}

}  // namespace

TEST(Update_End_To_End, EachOptionLandsByteForByteInTheDevicesMemory)
{
    struct Case {
        TUpdate_Option option;
        bool firmware, configuration;
    } cases[] = {
        {TUpdate_Option::Firmware_And_Configuration, true, true},
        {TUpdate_Option::Firmware, true, false},
        {TUpdate_Option::Configuration, false, true},
    };
    for (const Case& c : cases) {
        TUpdate_Workspace ws(300000);
        auto sim = ws.Start_Simulator(Test_Loopback(21));
        ws.Write_Job(Test_Loopback(21), c.option);
        const TUpdate_Workspace::TRun run = ws.Run_Tool();
        EXPECT_EQ(run.Exit, 0) << run.Out;
        EXPECT_EQ(run.Log, run.Out);
        EXPECT_EQ(ws.Memory_Bytes("firmware"), c.firmware ? std::optional(ws.Firmware) : std::nullopt);
        EXPECT_EQ(ws.Memory_Bytes("configuration"), c.configuration ? std::optional(ws.Bank) : std::nullopt);
        // Only the firmware operation writes its command cell; the configuration's stays untouched.
        EXPECT_EQ(ws.Memory_Bytes("firmware-command"), c.firmware ? std::optional(Css_Command) : std::nullopt);
        EXPECT_EQ(ws.Memory_Bytes("configuration-command"), std::nullopt);
        EXPECT_NE(sim->Output().find("restart into the application"), std::string::npos) << sim->Output();
    }
}

// Each fault ends in a result that says what the device holds, and the device is left running where an
// image it can run is in use; only an erased region keeps it in its boot loader.
TEST(Update_End_To_End, FaultsEndInAClearResultAndTheDeviceRunsWhereItCan)
{
    struct Case {
        const char* what;
        std::vector<std::string> simulator;
        bool erase;
        int exit;
        std::vector<const char*> report;
        bool previous_stays;  // else the new image is in use
        bool application;     // the device runs its application afterwards
    } cases[] = {
        {"10% loss both ways", {"--loss-pattern", "x........."}, false, 0, {"Result: the update succeeded"}, false, true},
        {"only the second boot port answers", {"--mute-boot-port"}, false, 0, {"no answer on port 2008"}, false, true},
        {"restart in the middle", {"--restart-after-blocks", "2"}, false, 1, {"the write broke off after 0 of 3584 bytes", "running its application again"}, true, true},
        {"stops answering", {"--stop-after-blocks", "2"}, false, 1, {"no answer to block 1", "what it holds is not known; firmware: previous image, configuration: not known"}, true, false},
        {"write breaks off", {"--break-after-blocks", "2"}, false, 1, {"no answer to block 1", "back in its application; firmware: previous image, configuration: previous image"}, true, true},
        {"erased region breaks off", {"--break-after-blocks", "2"}, true, 1,
         {"the configuration region was erased and is empty: the device stays in its boot loader; run the update again"}, false, false},
        {"wrong protection code", {"--protection", "0x111"}, false, 1,
         {"TFTP error 2 (access violation): wrong protection code", "back in its application; firmware: previous image, configuration: previous image"}, true, true},
        {"refused protection code", {"--refuse-protection"}, false, 1, {"nothing was written"}, true, true},
        {"wrong byte on read-back", {"--wrong-read-back-byte", "100"}, false, 1,
         {"the read-back differs from the file at byte 100", "back in its application; firmware: previous image, configuration: new image"}, false, true},
        {"the last ACK lost", {"--drop-last-ack"}, false, 0, {"the device holds the image: the write went through", "Result: the update succeeded"}, false, true},
    };
    for (const Case& c : cases) {
        TUpdate_Workspace ws(20000);
        TUpdate_Workspace earlier(20000, "RMC");  // a sound image of another configuration, already in the device
        ASSERT_NE(earlier.Bank, ws.Bank);
        ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
        Write_Test_File(ws.Memory("configuration"), std::string(earlier.Bank.begin(), earlier.Bank.end()));
        auto sim = ws.Start_Simulator(Test_Loopback(22), c.simulator);
        ws.Write_Job(Test_Loopback(22), TUpdate_Option::Configuration);
        if (c.erase) ws.Edit_Job("Ope_Erase_Memory", "1");
        const TUpdate_Workspace::TRun run = ws.Run_Tool({"--no-window", "--timeout-ms", "200"});
        EXPECT_EQ(run.Exit, c.exit) << c.what << "\n" << run.Out;
        for (const char* r : c.report) EXPECT_NE(run.Out.find(r), std::string::npos) << c.what << ": " << r << "\n" << run.Out;
        if (c.erase) {
            EXPECT_EQ(ws.Memory_Bytes("configuration"), std::vector<uint8_t>{}) << c.what;
        } else {
            EXPECT_EQ(ws.Memory_Bytes("configuration"), c.previous_stays ? earlier.Bank : ws.Bank) << c.what;
        }
        EXPECT_EQ(Application_Runs(Test_Loopback(22)), c.application) << c.what << "\n" << sim->Output();
    }
}

// Loss that the fixed one-second resend never got through: the waits follow the round trip, a window
// of blocks goes out per ACK, and each packet that gets through starts its tries again.
TEST(Update_End_To_End, FirmwareAndConfigurationArriveThroughHeavyLoss)
{
    for (const TLoss_Case& c : Loss_Cases) {
        TUpdate_Workspace ws(c.firmware);
        auto sim = ws.Start_Simulator(Test_Loopback(26), {"--loss-pattern", c.pattern});
        ws.Write_Job(Test_Loopback(26), c.option);
        const TUpdate_Workspace::TRun run = ws.Run_Tool(c.tool);
        EXPECT_EQ(run.Exit, 0) << c.what << "\n" << run.Out;
        Expect_Landed(ws, c, run.Out);
    }
}

TEST(Update_End_To_End, NothingIsSentWithoutTheFirmwareFileAndNoDeviceFailsInTime)
{
    TUpdate_Workspace ws;
    auto sim = ws.Start_Simulator(Test_Loopback(23));
    ws.Write_Job(Test_Loopback(23), TUpdate_Option::Firmware_And_Configuration);
    std::filesystem::remove(ws.Firmware_File());
    TUpdate_Workspace::TRun run = ws.Run_Tool();
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Out.find("Vez40210.sim does not exist"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("nothing was sent"), std::string::npos) << run.Out;
    EXPECT_EQ(sim->Output().find("restart"), std::string::npos) << sim->Output();

    // Nobody at that address: the tool gives up by itself, with the ports it tried.
    ws.Write_Job(Test_Loopback(24), TUpdate_Option::Configuration);
    run = ws.Run_Tool({"--no-window", "--timeout-ms", "100", "--tries", "3"}, 60000);
    EXPECT_EQ(run.Exit, 1) << run.Out;
    EXPECT_NE(run.Out.find("no boot loader answers at " + Test_Loopback(24) + " on port 2008 or 2007"), std::string::npos) << run.Out;
}

// SIGTERM (and Ctrl+C's SIGINT) in the middle of a write: the device hears "cancelled", keeps its previous
// image and is sent back to its application; the report and the log say so, the exit code is 1.
TEST(Update_End_To_End, AStopRequestCancelsCleanlyAndLeavesTheDeviceRunning)
{
    for (int signal_number : {SIGTERM, SIGINT}) {
        TUpdate_Workspace ws(600000);
        TUpdate_Workspace earlier(20000);
        ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
        Write_Test_File(ws.Memory("firmware"), std::string(earlier.Firmware.begin(), earlier.Firmware.end()));
        auto sim = ws.Start_Simulator(Test_Loopback(27), {"--delay-ms", "40"});
        ws.Write_Job(Test_Loopback(27), TUpdate_Option::Firmware);
        TChild_Process tool({ws.Tool(), "--no-window"}, ws.Dir() + "/tool-output.txt");
        ASSERT_TRUE(tool.Wait_For_Output("  written ", 20000)) << tool.Output();
        tool.Signal(signal_number);
        EXPECT_EQ(tool.Wait(20000), 1) << signal_number << tool.Output();
        const std::string out = tool.Output();
        EXPECT_NE(out.find("Result: operation 1 (firmware) cancelled during the write"), std::string::npos) << out;
        EXPECT_NE(out.find("; the device is back in its application; firmware: previous image, configuration: previous image\n"), std::string::npos) << out;
        EXPECT_EQ(Read_File(ws.Dir() + "/Ethernet_Update.log"), out);
        EXPECT_TRUE(sim->Wait_For_Output("cancelled", 5000)) << sim->Output();
        EXPECT_EQ(ws.Memory_Bytes("firmware"), earlier.Firmware) << signal_number;
        EXPECT_TRUE(Application_Runs(Test_Loopback(27)));
    }
}

// The same losses made by the kernel rather than the simulator: nftables drops the UDP datagrams of the
// pattern's slots (its counter, numgen inc, runs over both ways: each datagram passes the input hook once)
// on the loopback of a network namespace of the test's own.
TEST(Update_End_To_End, ThroughLossMadeByNftablesInANamespaceOfItsOwn)
{
    if (geteuid() != 0 || !std::filesystem::exists("/usr/sbin/nft")) GTEST_SKIP() << "needs root and nftables";
    for (const TLoss_Case& c : Loss_Cases) {
        const std::string ns = "ro40210-n20-loss-" + std::to_string(::getpid());
        // One of this name is a killed process's leftover: the name holds this live process's ID.
        std::system(("ip netns del " + ns + " 2>/dev/null").c_str());
        ASSERT_EQ(std::system(("ip netns add " + ns + " && ip -n " + ns + " link set lo up").c_str()), 0);
        const std::string rule = "table inet loss { chain input { type filter hook input priority 0; meta l4proto udp numgen inc mod " +
                                 std::to_string(std::string(c.pattern).size()) + " { " + Numgen_Slots(c.pattern) + " } drop; }; }";
        EXPECT_EQ(std::system(("ip netns exec " + ns + " nft " + Shell_Quoted(rule)).c_str()), 0);
        {
            TUpdate_Workspace ws(c.firmware);
            std::vector<std::string> in_ns = {"/usr/sbin/ip", "netns", "exec", ns};
            std::vector<std::string> sim_args = in_ns;
            sim_args.insert(sim_args.end(), {RA40210_SIMULATOR_PATH, "--address", Test_Loopback(29), "--memory", ws.Dir() + "/memory"});
            TChild_Process sim(sim_args, ws.Dir() + "/simulator.txt");
            EXPECT_TRUE(sim.Wait_For_Output("listening", 5000)) << sim.Output();
            ws.Write_Job(Test_Loopback(29), c.option);
            std::vector<std::string> tool_args = in_ns;
            tool_args.push_back(ws.Tool());
            tool_args.insert(tool_args.end(), c.tool.begin(), c.tool.end());
            TChild_Process tool(tool_args, ws.Dir() + "/tool-output.txt");
            EXPECT_EQ(tool.Wait(150000), 0) << c.what << "\n" << tool.Output();
            Expect_Landed(ws, c, tool.Output());
        }
        std::system(("ip netns del " + ns).c_str());
    }
}
