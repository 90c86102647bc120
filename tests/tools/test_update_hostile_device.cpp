// The update tool's run against a device of the test's own on a loopback address: what a device says
// reaches the report printable, and an error is explained only as far as the device's words allow.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <functional>

#include "Ethernet_Update/Update_Runner.h"
#include "protocol/Device_Command.h"
#include "protocol/Tftp_Transfer.h"
#include "support/Scripted_Device.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

namespace {

// The device's answer to one TFTP packet on its boot port (nullopt: silence).
using TTftp_Script = std::function<std::optional<TTftp_Packet>(const TTftp_Packet&)>;

// A device that answers an Identify on the application port with identity, and TFTP on the boot port
// as the script says, until it is destroyed.
class TScripted_Device {
public:
    TScripted_Device(const std::string& address, TDevice_Packet identity, TTftp_Script tftp)
        : identity_(std::move(identity)),
          tftp_(std::move(tftp)),
          ports_(address, [this](IUdp_Socket& socket, bool boot_port, const TUdp_Datagram& d) { Answer(socket, boot_port, d); })
    {
    }

private:
    void Answer(IUdp_Socket& socket, bool boot_port, const TUdp_Datagram& d)
    {
        if (!boot_port) {
            if (std::optional<TDevice_Packet> request = Decode_Device(d.Bytes.data(), d.Bytes.size())) {
                TDevice_Packet reply = identity_;
                reply.Sequence = request->Sequence;
                const std::vector<uint8_t> b = Encode_Device(reply);
                socket.Send_To(d.From, b.data(), b.size());
            }
        } else if (std::optional<TTftp_Packet> p = Decode_Tftp(d.Bytes.data(), d.Bytes.size())) {
            if (std::optional<TTftp_Packet> answer = tftp_(*p)) TTransfer_Link{socket, d.From}.Send(*answer);
        }
    }

    TDevice_Packet identity_;
    TTftp_Script tftp_;
    TDevice_Ports ports_;
};

TDevice_Packet Identity_Of(const std::string& code, const std::string& firmware)
{
    // The texts go in raw, control bytes included. Sequence is left alone because Serve sets it
    // for each reply.
    TDevice_Packet p;
    p.Op = TDevice_Op::Identity;
    p.Device_Code = code;
    p.Firmware_Version = firmware;
    p.Mode = TDevice_Mode::Boot_Loader;
    return p;
}

TTftp_Script Refuse(TTftp_Op op)
{
    // op is compared with WRQ alone. Refuse(WRQ) turns the write request down with "no room";
    // Refuse(DATA) grants it with the acknowledgement of block 0, so that the client goes on to
    // its first data block and meets the error below.
    return [op](const TTftp_Packet& p) -> std::optional<TTftp_Packet> {
        if (p.Op == TTftp_Op::WRQ) {
            if (op == TTftp_Op::WRQ) return Tftp_Error_Packet(TTftp_Error::Disk_Full, "no room");
            return Tftp_Ack(0);
        }
        return Tftp_Error_Packet(TTftp_Error::Disk_Full, "flash worn out\x1B[31m");
    };
}

}  // namespace

TEST(Update_Hostile_Device, DeviceTextsArePrintableAndDiskFullIsNotGuessed)
{
    const std::string address = Test_Loopback(28);
    struct Case {
        const char* what;
        TDevice_Packet identity;
        TTftp_Script tftp;
        std::vector<std::string> reported, not_reported;
    } cases[] = {
        {"another device code", Identity_Of("\x1B[2J\x1B[Hevil", "1"), Refuse(TTftp_Op::WRQ), {"is a \\x1B[2J\\x1B[Hevil, not an RA40210"}, {}},
        {"refused at the request", Identity_Of("RA40210", "\x1B]0;title\x07"), Refuse(TTftp_Op::WRQ),
         {"firmware \\x1B]0;title\\x07,", "TFTP error 3 (disk full or allocation exceeded): no room (the image does not fit"}, {}},
        {"refused during the write", Identity_Of("RA40210", "1.0"), Refuse(TTftp_Op::DATA),
         {"the device sent TFTP error 3 (disk full or allocation exceeded): flash worn out\\x1B[31m;"},
         {"does not fit"}},
    };
    TUpdate_Workspace ws;
    ws.Write_Job(address, TUpdate_Option::Configuration, false);
    TUpdate_Job_File job;
    ASSERT_TRUE(Read_Update_Job(ws.Job_File(), job));
    ASSERT_TRUE(Load_Job_Files(job));
    for (const Case& c : cases) {
        TScripted_Device device(address, c.identity, c.tftp);
        TUpdate_Recorder recorder;
        TUpdate_Settings settings;
        settings.Timeout_Ms = 300;
        settings.Tries = 2;
        EXPECT_FALSE(Run_Update_Job(job, settings, recorder)) << c.what;
        for (const std::string& r : c.reported) EXPECT_NE(recorder.Report.find(r), std::string::npos) << c.what << "\n" << recorder.Report;
        for (const std::string& r : c.not_reported) EXPECT_EQ(recorder.Report.find(r), std::string::npos) << c.what << "\n" << recorder.Report;
        for (const char control : {'\x1B', '\x07'}) EXPECT_EQ(recorder.Report.find(control), std::string::npos) << c.what;
    }
}

// The device took the image; a log that cannot be written is said on standard error and does not turn
// the update into a failure.
TEST(Update_Hostile_Device, AnUnwritableLogLeavesTheSucceededUpdateSo)
{
    TUpdate_Workspace ws;
    // A folder under the log's name makes opening the log fail even for root, whom file
    // permissions would not stop.
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/Ethernet_Update.log"));
    auto sim = ws.Start_Simulator(Test_Loopback(29));
    ws.Write_Job(Test_Loopback(29), TUpdate_Option::Configuration);
    const TUpdate_Workspace::TRun run = ws.Run_Tool();
    EXPECT_EQ(run.Exit, 0) << run.Out;
    EXPECT_NE(run.Out.find("Result: the update succeeded"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Ethernet_Update: the log cannot be written: "), std::string::npos) << run.Out;
    // Looks at the simulator's memory as well, so that success does not rest on the tool's word.
    EXPECT_EQ(ws.Memory_Bytes("configuration"), ws.Bank);
}
