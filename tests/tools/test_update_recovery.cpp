// The update tool's one recovery rule: whatever ends an operation once the device may be in its boot
// loader, the tool finds it and sends it back where its region is sound, and the result says where the
// device is and which image each region runs. Against the simulator on a loopback address of the test's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "Ethernet_Update/Update_Runner.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

namespace {

// Sets the cancel flag at a report line that begins so, or at the first bytes of a phase.
struct TCancel_At final : IUpdate_Observer {
    TCancel_At(std::string line, std::string phase) : At_Line(std::move(line)), At_Phase(std::move(phase)) {}
    void Line(const std::string& text) override
    {
        Report += text + "\n";
        if (!At_Line.empty() && text.rfind(At_Line, 0) == 0) Cancel = true;
    }
    void Operation_Started(size_t, const std::string&) override {}
    void Progress(size_t, const std::string& phase, size_t bytes, size_t) override
    {
        if (phase == At_Phase && bytes > 0) Cancel = true;
    }
    void Finished(bool, const std::string& result) override { Result = result; }

    std::string At_Line, At_Phase;
    std::atomic<bool> Cancel{false};
    std::string Report, Result;
};

TUpdate_Job_File Loaded_Job(const TUpdate_Workspace& ws)
{
    TUpdate_Job_File job;
    EXPECT_TRUE(Read_Update_Job(ws.Job_File(), job));
    EXPECT_TRUE(Load_Job_Files(job));
    return job;
}

// A workspace whose device already holds a sound firmware and another sound configuration.
struct TDevice_With_Images {
    TUpdate_Workspace Ws{300000};
    TUpdate_Workspace Earlier{20000, "RMC"};
    TDevice_With_Images()
    {
        EXPECT_TRUE(Force_Dirs(Ws.Dir() + "/memory"));
        Write_Test_File(Ws.Memory("firmware"), std::string(Earlier.Firmware.begin(), Earlier.Firmware.end()));
        Write_Test_File(Ws.Memory("configuration"), std::string(Earlier.Bank.begin(), Earlier.Bank.end()));
    }
};

const char* const Both_Previous = "firmware: previous image, configuration: previous image";

}  // namespace

// A cancel at each step: the device ends in its application (where its image is sound), the result names
// where it is and each region's image, and nothing half-taken is reported as taken.
TEST(Update_Recovery, ACancelAtEachStepLeavesTheDeviceRunningAndSaysWhatItRuns)
{
    struct Case {
        const char* what;
        TUpdate_Option option;
        bool read_back;
        bool read_job;
        const char* at_line;
        const char* at_phase;
        std::vector<std::string> simulator;
        std::string result;  // the end of the result
        bool firmware_new, configuration_new;
    } cases[] = {
        {"before Go_Boot", TUpdate_Option::Configuration, true, false, "  device RA40210", "", {},
         "cancelled; the device was not restarted; " + std::string(Both_Previous), false, false},
        {"between Go_Boot and the first answer of a slow boot loader", TUpdate_Option::Configuration, true, false,
         "  the device restarts into its boot loader", "", {"--boot-delay-ms", "1500"},
         "cancelled; the device is back in its application; " + std::string(Both_Previous), false, false},
        {"during the write", TUpdate_Option::Firmware, false, false, "", "written", {},
         "; the device is back in its application; " + std::string(Both_Previous), false, false},
        {"during the read-back", TUpdate_Option::Configuration, true, false, "", "read back", {},
         "; the device is back in its application; firmware: previous image, configuration: new image", false, true},
        {"before the return", TUpdate_Option::Configuration, true, false, "  read back 3584 bytes", "", {},
         "cancelled; the device is back in its application; firmware: previous image, configuration: new image", false, true},
        {"between the firmware and the configuration", TUpdate_Option::Firmware_And_Configuration, false, false, "Operation 2 of 2", "", {},
         "cancelled; the device is back in its application; firmware: new image, configuration: previous image", true, false},
        {"during a read", TUpdate_Option::Configuration, false, true, "", "read", {},
         "; the device is back in its application; " + std::string(Both_Previous), false, false},
    };
    for (const Case& c : cases) {
        TDevice_With_Images device;
        TUpdate_Workspace& ws = device.Ws;
        const std::string address = Test_Loopback(41);
        auto sim = ws.Start_Simulator(address, c.simulator);
        const std::string read_to = ws.Dir() + "/device.bin";
        if (c.read_job) {
            ASSERT_TRUE(Write_Read_Job(address, read_to, ws.Job_File()));
        } else {
            ws.Write_Job(address, c.option, c.read_back);
        }
        TCancel_At observer(c.at_line, c.at_phase);
        TUpdate_Settings settings;
        settings.Cancel = &observer.Cancel;
        EXPECT_FALSE(Run_Update_Job(Loaded_Job(ws), settings, observer)) << c.what;
        EXPECT_NE(observer.Result.find("cancelled"), std::string::npos) << c.what << "\n" << observer.Report;
        EXPECT_TRUE(observer.Result.size() >= c.result.size() && observer.Result.compare(observer.Result.size() - c.result.size(), c.result.size(), c.result) == 0)
            << c.what << "\n" << observer.Report;
        // A restart takes up to 1.5 s here.
        EXPECT_TRUE(Application_Runs(address, 10)) << c.what << "\n" << sim->Output();
        EXPECT_EQ(ws.Memory_Bytes("firmware"), c.firmware_new ? ws.Firmware : device.Earlier.Firmware) << c.what;
        EXPECT_EQ(ws.Memory_Bytes("configuration"), c.configuration_new ? ws.Bank : device.Earlier.Bank) << c.what;
        EXPECT_FALSE(File_Exists(read_to)) << c.what;
    }
}

// A socket that cannot be opened is said so, on the way and in the recovery, never taken for a silent device.
TEST(Update_Recovery, ASocketThatCannotOpenIsReportedAsSuch)
{
    struct Case {
        int fail_from;  // the first opening that fails
        const char* result;
    } cases[] = {
        {1, "operation 1 (configuration) failed: no UDP socket can be opened: refused by the test"},
        {3, "failed: no UDP socket can be opened: refused by the test; no UDP socket can be opened: refused by the test, so where the device "
            "is is not known; firmware: previous image, configuration: previous image"},
    };
    for (const Case& c : cases) {
        TDevice_With_Images device;
        const std::string address = Test_Loopback(42);
        auto sim = device.Ws.Start_Simulator(address);
        device.Ws.Write_Job(address, TUpdate_Option::Configuration);
        auto opened = std::make_shared<int>(0);
        TUpdate_Settings settings;
        settings.Open_Socket = [opened, fail_from = c.fail_from](std::string& error) -> std::unique_ptr<IUdp_Socket> {
            if (++*opened >= fail_from) {
                error = "refused by the test";
                return nullptr;
            }
            return Open_Udp_Socket({0, 0}, error);
        };
        TCancel_At observer("", "");
        EXPECT_FALSE(Run_Update_Job(Loaded_Job(device.Ws), settings, observer));
        EXPECT_NE(observer.Result.find(c.result), std::string::npos) << c.fail_from << "\n" << observer.Report;
        EXPECT_EQ(observer.Report.find("does not answer"), std::string::npos) << observer.Report;
    }
}

// The end of the program that started the tool is a cancel: the tool finds the device, sends it back and
// writes its log, rather than running on alone.
TEST(Update_Recovery, TheEndOfTheStartingProgramCancelsWithRecovery)
{
    TDevice_With_Images device;
    TUpdate_Workspace& ws = device.Ws;
    const std::string address = Test_Loopback(43);
    auto sim = ws.Start_Simulator(address, {"--delay-ms", "40"});
    ws.Write_Job(address, TUpdate_Option::Firmware);
    // The shell has to stay while the tool runs (a command follows), so the tool is its child.
    TChild_Process parent({"/bin/sh", "-c", "\"$0\" --no-window; echo the shell went on", ws.Tool()}, ws.Dir() + "/tool-output.txt");
    ASSERT_TRUE(parent.Wait_For_Output("  written ", 20000)) << parent.Output();
    parent.Signal(SIGKILL);
    parent.Wait(5000);
    const std::string log = ws.Dir() + "/Ethernet_Update.log";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Read_File(log).value_or("").find("Result: operation") == std::string::npos && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string text = Read_File(log).value_or("");
    EXPECT_NE(text.find("Result: operation 1 (firmware) cancelled during the write"), std::string::npos) << text;
    EXPECT_NE(text.find("; the device is back in its application; " + std::string(Both_Previous) + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("the shell went on"), std::string::npos);
    EXPECT_EQ(ws.Memory_Bytes("firmware"), device.Earlier.Firmware);
    EXPECT_TRUE(Application_Runs(address, 5)) << sim->Output();
}

// The log is begun as a run starts: a killed run leaves a line that says the result is not known, never
// the previous run's result.
TEST(Update_Recovery, AKilledRunNeverLeavesThePreviousResultInTheLog)
{
    TDevice_With_Images device;
    TUpdate_Workspace& ws = device.Ws;
    const std::string address = Test_Loopback(44);
    auto sim = ws.Start_Simulator(address, {"--delay-ms", "40"});
    ws.Write_Job(address, TUpdate_Option::Configuration, false);
    const TUpdate_Workspace::TRun first = ws.Run_Tool();
    ASSERT_EQ(first.Exit, 0) << first.Out;
    ASSERT_NE(first.Log.find("Result: the update succeeded"), std::string::npos) << first.Log;

    ws.Write_Job(address, TUpdate_Option::Firmware);
    TChild_Process tool({ws.Tool(), "--no-window"}, ws.Dir() + "/tool-output.txt");
    ASSERT_TRUE(tool.Wait_For_Output("  written ", 20000)) << tool.Output();
    tool.Signal(SIGKILL);
    tool.Wait(5000);
    EXPECT_EQ(Read_File(ws.Dir() + "/Ethernet_Update.log"), "Result: not known: the update tool ended before it could write its report\n");
}
