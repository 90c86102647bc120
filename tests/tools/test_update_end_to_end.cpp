// The update tool against the device simulator, both as programs, on loopback addresses of this file's own.
#include <gtest/gtest.h>

#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

namespace {

const std::vector<uint8_t> Css_Command = {0x0B};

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

TEST(Update_End_To_End, FaultsEndInAClearResultAndThePreviousImageStays)
{
    struct Case {
        const char* what;
        std::vector<std::string> simulator;
        int exit;
        const char* report;
        bool previous_stays;  // else the new image is in use
    } cases[] = {
        {"10% loss both ways", {"--loss", "10", "--seed", "7"}, 0, "Result: the update succeeded", false},
        {"only the second boot port answers", {"--mute-boot-port"}, 0, "no answer on port 2008", false},
        {"restart in the middle", {"--restart-after-blocks", "2"}, 1, "the write broke off after 1428 of 3584 bytes", true},
        {"stops answering", {"--stop-after-blocks", "2"}, 1, "no answer to block 2", true},
        {"wrong protection code", {"--protection", "0x111"}, 1, "TFTP error 2 (access violation): wrong protection code", true},
        {"refused protection code", {"--refuse-protection"}, 1, "nothing was written", true},
        {"wrong byte on read-back", {"--wrong-read-back-byte", "100"}, 1, "the read-back differs from the file at byte 100", false},
    };
    for (const Case& c : cases) {
        TUpdate_Workspace ws(20000);
        TUpdate_Workspace earlier(20000, "RMC");  // a sound image of another configuration, already in the device
        ASSERT_NE(earlier.Bank, ws.Bank);
        ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
        Write_Test_File(ws.Memory("configuration"), std::string(earlier.Bank.begin(), earlier.Bank.end()));
        auto sim = ws.Start_Simulator(Test_Loopback(22), c.simulator);
        ws.Write_Job(Test_Loopback(22), TUpdate_Option::Configuration);
        const TUpdate_Workspace::TRun run = ws.Run_Tool({"--no-window", "--timeout-ms", "200"});
        EXPECT_EQ(run.Exit, c.exit) << c.what << "\n" << run.Out;
        EXPECT_NE(run.Out.find(c.report), std::string::npos) << c.what << "\n" << run.Out;
        EXPECT_EQ(ws.Memory_Bytes("configuration"), c.previous_stays ? earlier.Bank : ws.Bank) << c.what;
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
