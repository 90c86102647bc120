// The protocol against TFTP programs written elsewhere: the tool's client (its write and its read job) against
// Debian's tftpd-hpa, the simulator's server against tftp-hpa's client and curl. All on loopback.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

namespace {

bool Have(const char* program) { return std::filesystem::exists(program); }

// tftpd-hpa on an address of this test's own: a port that was free a moment ago on 127.0.0.1 could be
// another program's by the time the server binds it.
const std::string Tftpd_Port = "6969";
std::string Tftpd_Address() { return Test_Loopback(30); }

// tftpd-hpa at Tftpd_Address(), serving the folder.
std::unique_ptr<TChild_Process> Start_Tftpd(const TTemp_Dir& served)
{
    std::filesystem::permissions(served.Path(), std::filesystem::perms::all);
    auto server = std::make_unique<TChild_Process>(std::vector<std::string>{"/usr/sbin/in.tftpd", "--foreground", "--address",
                                                                            Tftpd_Address() + ":" + Tftpd_Port, "--secure", "--create", "--permissive",
                                                                            "--user", "root", served.Path()},
                                                   served / "tftpd.txt");
    EXPECT_TRUE(server->Started());
    return server;
}

// The job by hand: the server's port for both boot ports, nobody on the application port, no return to an
// application that a plain server does not have. Runs it until the server, which binds shortly after its
// start, answers.
TUpdate_Workspace::TRun Run_Against_Plain_Server(const TUpdate_Workspace& ws, const char* no_answer)
{
    ws.Edit_Job("Application_Port", "5000");
    for (const char* e : {"Boot_Port", "Boot_Port_Sec", "Ope_Port", "Ope_Port_Sec"}) ws.Edit_Job(e, Tftpd_Port);
    ws.Edit_Job("Ope_GoToApp_After", "0");
    TUpdate_Workspace::TRun run;
    for (int attempt = 0; attempt < 50 && run.Exit != 0; ++attempt) {
        run = ws.Run_Tool({"--no-window", "--timeout-ms", "200", "--tries", "2"});
        if (run.Exit != 0 && run.Out.find(no_answer) == std::string::npos) break;
    }
    return run;
}

}  // namespace

TEST(Update_Interop, TheToolWritesAndReadsBackThroughTftpdHpa)
{
    if (!Have("/usr/sbin/in.tftpd") || geteuid() != 0) GTEST_SKIP() << "needs tftpd-hpa and root for its chroot";
    TUpdate_Workspace ws(100000);
    TTemp_Dir served;
    const auto server = Start_Tftpd(served);
    ws.Write_Job(Tftpd_Address(), TUpdate_Option::Firmware_And_Configuration);
    const TUpdate_Workspace::TRun run = Run_Against_Plain_Server(ws, "no boot loader answers");
    EXPECT_EQ(run.Exit, 0) << run.Out << server->Output();
    EXPECT_NE(run.Out.find("plain TFTP server"), std::string::npos) << run.Out;
    EXPECT_EQ(Read_File(served / "bank.bin"), std::string(ws.Bank.begin(), ws.Bank.end()));
    EXPECT_EQ(Read_File(served / "Vez40210.sim"), std::string(ws.Firmware.begin(), ws.Firmware.end()));
}

TEST(Update_Interop, TheToolReadsBankBinFromTftpdHpa)
{
    if (!Have("/usr/sbin/in.tftpd") || geteuid() != 0) GTEST_SKIP() << "needs tftpd-hpa and root for its chroot";
    TUpdate_Workspace ws;
    TTemp_Dir served;
    served.Write("bank.bin", std::string(ws.Bank.begin(), ws.Bank.end()));
    const auto server = Start_Tftpd(served);
    const std::string target = ws.Dir() + "/device.bin";
    ASSERT_TRUE(Write_Read_Job(Tftpd_Address(), target, ws.Job_File()));
    const TUpdate_Workspace::TRun run = Run_Against_Plain_Server(ws, "no answer to the read request");
    EXPECT_EQ(run.Exit, 0) << run.Out << server->Output();
    EXPECT_EQ(Read_File(target), std::string(ws.Bank.begin(), ws.Bank.end()));
}

TEST(Update_Interop, TftpHpaAndCurlReadFromTheSimulatorAndAPlainWriteIsRefused)
{
    TUpdate_Workspace ws;
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
    Write_Test_File(ws.Memory("configuration"), std::string(ws.Bank.begin(), ws.Bank.end()));
    auto sim = ws.Start_Simulator(Test_Loopback(25), {"--start-in-boot"});
    TTemp_Dir out;
    const std::string tftp_file = out / "tftp.bin", curl_file = out / "curl.bin";
    struct Client {
        const char* program;
        std::vector<std::string> args;
        std::string file;
    } clients[] = {
        {"/usr/bin/tftp", {"/usr/bin/tftp", "-m", "octet", Test_Loopback(25), "2008", "-c", "get", "bank.bin", tftp_file}, tftp_file},
        {"/usr/bin/curl", {"/usr/bin/curl", "--silent", "--show-error", "--tftp-blksize", "1024", "-o", curl_file, "tftp://" + Test_Loopback(25) + ":2008/bank.bin"},
         curl_file},
    };
    for (const Client& c : clients) {
        if (!Have(c.program)) continue;
        TChild_Process client(c.args, out / "client.txt");
        EXPECT_EQ(client.Wait(30000), 0) << c.program << ": " << client.Output();
        EXPECT_EQ(Read_File(c.file), std::string(ws.Bank.begin(), ws.Bank.end())) << c.program;
    }
    // A plain write carries no protection code: the device refuses it with access violation and keeps its image.
    if (Have("/usr/bin/tftp")) {
        const std::string other = out.Write("bank.bin", std::string(3584, 'x'));
        TChild_Process put({"/usr/bin/tftp", "-m", "octet", Test_Loopback(25), "2008", "-c", "put", other, "bank.bin"}, out / "put.txt");
        put.Wait(30000);
        EXPECT_NE(put.Output().find("no protection code"), std::string::npos) << put.Output();
        EXPECT_EQ(ws.Memory_Bytes("configuration"), ws.Bank);
    }
}
