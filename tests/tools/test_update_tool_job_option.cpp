// The update tool's --job and --log: a job and a log of the caller's own instead of the workspace's, so that
// several tools may run at once.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "support/Update_Test_Support.h"

namespace {

TEST(Update_Tool_Job_Option, TheGivenJobIsReadAndTheReportGoesToTheGivenLog)
{
    TUpdate_Workspace ws;
    TTemp_Dir elsewhere;
    ws.Write_Job("127.0.0.1", TUpdate_Option::Configuration);
    const std::string job = elsewhere / "job.xml", log = elsewhere / "job.log";
    std::filesystem::rename(To_Path(ws.Job_File()), To_Path(job));
    // The image the job names is missing: the tool says so before anything is sent.
    std::filesystem::remove(To_Path(Bank_File_Path(ws.Workspace)));
    const TUpdate_Workspace::TRun r = ws.Run_Tool({"--no-window", "--job", job, "--log", log});
    EXPECT_EQ(r.Exit, 1) << r.Out;
    EXPECT_NE(r.Out.find("Ethernet_Update: job " + job), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Result: nothing was sent to the device"), std::string::npos) << r.Out;
    EXPECT_EQ(Read_File(log).value_or(""), r.Out);
    EXPECT_EQ(r.Log, "");  // the workspace's log stays untouched
}

TEST(Update_Tool_Job_Option, AJobOrLogWithoutItsFileIsWrongUsage)
{
    TUpdate_Workspace ws;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--no-window", "--job"}, {"--no-window", "--log", ""}}) {
        const TUpdate_Workspace::TRun r = ws.Run_Tool(args);
        EXPECT_EQ(r.Exit, 2) << args[1];
        EXPECT_NE(r.Out.find(args[1] + " needs a file"), std::string::npos) << r.Out;
    }
}

}  // namespace
