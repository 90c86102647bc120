// The update tool's read job (Version 1001) against the simulator, on loopback addresses of this file's own
// (against tftpd-hpa: test_update_interop.cpp).
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "Ethernet_Update/Update_Job.h"
#include "protocol/Device_Command.h"
#include "protocol/Tftp_Transfer.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

// Has the tool fetch the configuration from a simulated device into a file, and checks the exit
// code, the output, the file and whether the application runs again. Write_Read_Job and Write_Job
// write to the same job file, so whichever ran last decides what Run_Tool does; here an update
// comes first to give the device an image to read. Where reads are to fail, the simulator's memory
// is prepared before it starts. The last test stays with the job reader and contacts no device.
TEST(Update_Read, ReadsBackWhatAnEarlierUpdateWroteAndLeavesTheDeviceInItsApplication)
{
    TUpdate_Workspace ws;
    auto sim = ws.Start_Simulator(Test_Loopback(28));
    ws.Write_Job(Test_Loopback(28), TUpdate_Option::Configuration, false);
    ASSERT_EQ(ws.Run_Tool().Exit, 0);

    const std::string target = ws.Dir() + "/read/device.bin";
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/read"));
    ASSERT_TRUE(Write_Read_Job(Test_Loopback(28), target, ws.Job_File()));
    const TUpdate_Workspace::TRun run = ws.Run_Tool();
    EXPECT_EQ(run.Exit, 0) << run.Out;
    EXPECT_NE(run.Out.find("read 3584 bytes into " + target), std::string::npos) << run.Out;
    EXPECT_EQ(Read_File(target), std::string(ws.Bank.begin(), ws.Bank.end()));
    EXPECT_TRUE(Application_Runs(Test_Loopback(28), 5)) << sim->Output();  // the restart takes a moment
}

TEST(Update_Read, AReadThatFailsLeavesNoFileAndTheDeviceInItsApplication)
{
    // Has the full size of an image, so its content and not its length is what must be refused.
    std::vector<uint8_t> unsound(Bank_File_Size, 0x5A);
    struct Case {
        const char* what;
        std::vector<std::string> simulator;
        // nullopt means the sound ws.Bank; an empty vector means that no memory file is written at
        // all.
        std::optional<std::vector<uint8_t>> held;  // the configuration region's content
        const char* report;
    } cases[] = {
        {"the read breaks off", {"--break-read-after-blocks", "1"}, std::nullopt, "the read broke off after 1428 of 3584 bytes"},
        {"the device holds no sound image", {}, unsound, "no sound image"},
        {"the region is empty", {}, std::vector<uint8_t>{}, "holds no image"},
    };
    for (const Case& c : cases) {
        TUpdate_Workspace ws;
        ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
        const std::vector<uint8_t> held = c.held.value_or(ws.Bank);
        // Has to be in place before the simulator starts, so that the device holds this content
        // when the tool asks.
        if (!held.empty()) Write_Test_File(ws.Memory("configuration"), std::string(held.begin(), held.end()));
        auto sim = ws.Start_Simulator(Test_Loopback(29), c.simulator);
        const std::string target = ws.Dir() + "/device.bin";
        ASSERT_TRUE(Write_Read_Job(Test_Loopback(29), target, ws.Job_File()));
        const TUpdate_Workspace::TRun run = ws.Run_Tool({"--no-window", "--timeout-ms", "200", "--tries", "2"});
        EXPECT_EQ(run.Exit, 1) << c.what << "\n" << run.Out;
        EXPECT_NE(run.Out.find(c.report), std::string::npos) << c.what << "\n" << run.Out;
        // Holds for the broken read too: the 1428 bytes that did arrive must not be left behind as
        // a file.
        EXPECT_FALSE(File_Exists(target)) << c.what;
        // A failed read must still bring the device back from its boot loader.
        EXPECT_TRUE(Application_Runs(Test_Loopback(29), 5)) << c.what << "\n" << sim->Output();
    }
}

TEST(Update_Read, TheJobReaderTakesAReadOnlyAsVersion1001)
{
    TUpdate_Workspace ws;
    // The folder need not exist, since this test never runs the job and nothing is written there.
    ASSERT_TRUE(Write_Read_Job("127.0.0.1", "/tmp/x/device.bin", ws.Job_File()));
    TUpdate_Job_File job;
    ASSERT_TRUE(Read_Update_Job(ws.Job_File(), job));
    ASSERT_EQ(job.Operations.size(), 1u);
    EXPECT_EQ(job.Operations[0].Read_To, "/tmp/x/device.bin");
    EXPECT_EQ(job.Operations[0].Kind, TOperation_Kind::Configuration);
    EXPECT_TRUE(Load_Job_Files(job));  // nothing to send, so nothing to find

    struct Case {
        const char* element;
        // Changing just the version makes the reader expect a write job's elements, so it misses
        // Ope_Protection_Enabled.
        const char* text;
        const char* reason;
    } cases[] = {
        {"Version", "1000", "must hold Ope_Protection_Enabled"},  // a write job has no Ope_Read_To
        {"Version", "1002", "Version must be \"1000\" or \"1001\""},
        {"Ope_Read_To", "", "Ope_Read_To must name the file to write"},
    };
    for (const Case& c : cases) {
        // Written again for each case, because Edit_Job changes the file itself.
        ASSERT_TRUE(Write_Read_Job("127.0.0.1", "/tmp/x/device.bin", ws.Job_File()));
        ws.Edit_Job(c.element, c.text);
        const TResult<> r = Read_Update_Job(ws.Job_File(), job);
        ASSERT_FALSE(r) << c.element << " " << c.text;
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
    }
    // The firmware is not read.
    ASSERT_TRUE(Write_Read_Job("127.0.0.1", "/tmp/x/device.bin", ws.Job_File()));
    // Type and file name change together, so the refusal is about what is read and not about a
    // name that does not suit its type.
    ws.Edit_Job("Ope_Bank_Type", "1");
    ws.Edit_Job("Ope_FileName", "Vez40210.sim");
    EXPECT_NE(Read_Update_Job(ws.Job_File(), job).error().find("a read job holds one operation, of the configuration"), std::string::npos);
    // A write job holding the read's element is refused too.
    ws.Write_Job("127.0.0.1", TUpdate_Option::Configuration);
    pugi::xml_document doc;
    ASSERT_EQ(Load_Xml(ws.Job_File(), doc).status, TXml_Load::Ok);
    // Added to an otherwise sound write job, so the extra element is the one thing left to refuse.
    doc.child("Ethernet_Update").child("Operations").child("Operation").append_child("Ope_Read_To").text().set("/tmp/x");
    ASSERT_TRUE(Save_Xml(doc, ws.Job_File()));
    EXPECT_FALSE(Read_Update_Job(ws.Job_File(), job));
}
