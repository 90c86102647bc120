// The update tool against boot loaders of the test's own on a loopback address: one that is slow to take a
// write request, one whose last ACK never comes, one whose Identity tells sizes and CRCs or does not; and
// the simulator behind a long round trip.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "Ethernet_Update/Update_Runner.h"
#include "protocol/Device_Command.h"
#include "protocol/Tftp_Transfer.h"
#include "support/Scripted_Device.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

namespace {

struct TBoot_Script {
    int Request_Delay_Ms = 0;      // before it answers the first write request (erasing, say)
    bool Ack_Last_Block = true;
    int Stop_After_Blocks = 0;     // then silent on TFTP (0: never)
    bool Takes_Image = true;       // a complete image replaces what the region held
    bool Tells_Images = true;      // the Identity carries each region's size and CRC
};

// A boot loader on port 2008 that takes a plain TFTP write (no options, blocks of 512) into its
// configuration region and answers Identify and Go_App; its application port answers Identify with the
// mode it is in.
class TScripted_Boot_Loader {
public:
    TScripted_Boot_Loader(const std::string& address, TBoot_Script script, std::vector<uint8_t> held)
        : script_(script),
          configuration_(std::move(held)),
          ports_(address, [this](IUdp_Socket& socket, bool boot_port, const TUdp_Datagram& d) { Answer(socket, boot_port, d); })
    {
    }
    std::vector<uint8_t> Configuration() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return configuration_;
    }

private:
    void Answer(IUdp_Socket& socket, bool boot_port, const TUdp_Datagram& d)
    {
        if (!boot_port || Decode_Device(d.Bytes.data(), d.Bytes.size())) {
            Answer_Device(socket, boot_port, d);
        } else if (std::optional<TTftp_Packet> p = Decode_Tftp(d.Bytes.data(), d.Bytes.size())) {
            Answer_Tftp(socket, *p, d.From);
        }
    }

    void Answer_Device(IUdp_Socket& socket, bool boot_port, const TUdp_Datagram& d)
    {
        const std::optional<TDevice_Packet> request = Decode_Device(d.Bytes.data(), d.Bytes.size());
        if (!request) return;
        TDevice_Packet reply;
        if (request->Op == TDevice_Op::Identify) {
            reply.Op = TDevice_Op::Identity;
            reply.Sequence = request->Sequence;
            reply.Device_Code = "RA40210";
            reply.Firmware_Version = "1.0";
            reply.Mode = in_application_ ? TDevice_Mode::Application : TDevice_Mode::Boot_Loader;
            reply.Valid_Images = Valid_Firmware | Valid_Configuration;
            if (script_.Tells_Images) reply.Images = {{1, 1}, Summary_Of(Configuration())};
        } else if (request->Op == TDevice_Op::Go_App && boot_port) {
            reply = Device_Done(*request, 0, "");
            in_application_ = true;
        } else {
            return;
        }
        const std::vector<uint8_t> bytes = Encode_Device(reply);
        socket.Send_To(d.From, bytes.data(), bytes.size());
    }

    void Answer_Tftp(IUdp_Socket& socket, const TTftp_Packet& p, const TUdp_Endpoint& from)
    {
        const TTransfer_Link link{socket, from};
        if (p.Op == TTftp_Op::WRQ) {
            if (!requested_) std::this_thread::sleep_for(std::chrono::milliseconds(script_.Request_Delay_Ms));
            requested_ = true;
            link.Send(Tftp_Ack(0));
            return;
        }
        if (p.Op != TTftp_Op::DATA) return;
        if (script_.Stop_After_Blocks && blocks_ >= static_cast<size_t>(script_.Stop_After_Blocks)) return;
        if (p.Block == static_cast<uint16_t>(blocks_ + 1)) {
            ++blocks_;
            received_.insert(received_.end(), p.Data.begin(), p.Data.end());
        }
        const bool last = p.Data.size() < Tftp_Default_Block_Size;
        if (last && script_.Takes_Image) {
            std::lock_guard<std::mutex> lock(mutex_);
            configuration_ = received_;
        }
        if (!last || script_.Ack_Last_Block) link.Send(Tftp_Ack(p.Block));
    }

    TBoot_Script script_;
    mutable std::mutex mutex_;
    std::vector<uint8_t> configuration_;
    std::vector<uint8_t> received_;
    size_t blocks_ = 0;
    bool requested_ = false;
    std::atomic<bool> in_application_{false};
    TDevice_Ports ports_;
};

TUpdate_Job_File Configuration_Job(const TUpdate_Workspace& ws, const std::string& address)
{
    ws.Write_Job(address, TUpdate_Option::Configuration, false);
    TUpdate_Job_File job;
    EXPECT_TRUE(Read_Update_Job(ws.Job_File(), job));
    EXPECT_TRUE(Load_Job_Files(job));
    return job;
}

}  // namespace

// A boot loader that takes a second or three before it answers the write request is found: only the
// tries that waited the whole time-out count, as on the sending side.
TEST(Update_Boot_Loader, ASlowAnswerToTheWriteRequestIsWaitedFor)
{
    for (int delay_ms : {1000, 3000}) {
        TUpdate_Workspace ws;
        const std::string address = Test_Loopback(45);
        TScripted_Boot_Loader device(address, {.Request_Delay_Ms = delay_ms}, {});
        TUpdate_Recorder recorder;
        EXPECT_TRUE(Run_Update_Job(Configuration_Job(ws, address), TUpdate_Settings{}, recorder)) << delay_ms << "\n" << recorder.Report;
        EXPECT_EQ(device.Configuration(), ws.Bank) << delay_ms;
    }
}

// A write counts as done only when its last window went out whole and the Identity's size and CRC are
// the file's; the result names the image the Identity shows, and says so when it cannot tell.
TEST(Update_Boot_Loader, TheLastBlockDecisionFollowsTheWriteAndTheIdentity)
{
    TUpdate_Workspace ws;
    TUpdate_Workspace other(20000, "RMC");
    struct Case {
        const char* what;
        TBoot_Script script;
        bool held_is_file;  // the region held the file's bytes before the write
        bool ok;
        std::vector<std::string> reported;
        std::string not_reported;
    } cases[] = {
        {"every block acknowledged", {}, false, true, {"Result: the update succeeded"}, "not known"},
        {"the last ACK lost, the Identity shows the file", {.Ack_Last_Block = false}, false, true,
         {"the device holds the image: the write went through", "Result: the update succeeded"}, "not known"},
        {"the last ACK lost, no size or CRC", {.Ack_Last_Block = false, .Tells_Images = false}, false, false,
         {"the device took all blocks but did not confirm the last; what it holds is not known", "configuration: not known"}, "configuration: previous image"},
        {"the last ACK lost, the Identity shows another image", {.Ack_Last_Block = false, .Takes_Image = false}, false, false,
         {"the device is back in its application; firmware: previous image, configuration: previous image"}, "went through"},
        {"broken off early in a device that held the same bytes", {.Stop_After_Blocks = 2}, true, false,
         {"the write broke off after 1024 of 3584 bytes", "firmware: previous image, configuration: previous image"}, "went through"},
    };
    for (const Case& c : cases) {
        const std::string address = Test_Loopback(46);
        TScripted_Boot_Loader device(address, c.script, c.held_is_file ? ws.Bank : other.Bank);
        TUpdate_Recorder recorder;
        TUpdate_Settings settings;
        settings.Tries = 2;
        EXPECT_EQ(Run_Update_Job(Configuration_Job(ws, address), settings, recorder), c.ok) << c.what << "\n" << recorder.Report;
        for (const std::string& r : c.reported) EXPECT_NE(recorder.Report.find(r), std::string::npos) << c.what << ": " << r << "\n" << recorder.Report;
        EXPECT_EQ(recorder.Report.find(c.not_reported), std::string::npos) << c.what << "\n" << recorder.Report;
    }
}

// A round trip longer than the boot loader's poll: the late answer to an earlier Identify counts, so the
// boot loader is found at once rather than after the whole boot wait.
TEST(Update_Boot_Loader, ALongRoundTripFindsTheBootLoaderByItsFirstAnswer)
{
    for (const char* delay_ms : {"100", "500"}) {
        TUpdate_Workspace ws;
        const std::string address = Test_Loopback(47);
        auto sim = ws.Start_Simulator(address, {"--delay-ms", delay_ms});
        ws.Write_Job(address, TUpdate_Option::Configuration);
        const TUpdate_Workspace::TRun run = ws.Run_Tool();
        EXPECT_EQ(run.Exit, 0) << delay_ms << "\n" << run.Out;
        EXPECT_NE(run.Out.find("  the boot loader answers on port "), std::string::npos) << delay_ms << "\n" << run.Out;
        EXPECT_EQ(ws.Memory_Bytes("configuration"), ws.Bank) << delay_ms;
    }
}
