// What the simulated boot loader refuses before it takes anything, that a flood of requests leaves it
// as small as it was, that jobs back to back are never refused while the cap on transfers under way holds, and
// that its log escapes what came from the network. Requests made by hand on a loopback address of this file's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Build_Settings.h"
#include "protocol/Tftp_Transfer.h"
#include "support/Loopback_Socket.h"
#include "support/Test_Loopback.h"
#include "support/Update_Test_Support.h"

namespace {

const std::string Code = Build_Settings::Protection_Code;

std::optional<TUdp_Datagram> Answer(IUdp_Socket& socket, const TUdp_Endpoint& to, const TTftp_Packet& packet)
{
    const std::vector<uint8_t> b = Encode_Tftp(packet);
    socket.Send_To(to, b.data(), b.size());
    return socket.Receive(3000);
}

// protaddr empty: the option is left out.
std::vector<TTftp_Option> Write_Options(const std::string& tsize, const std::string& protaddr)
{
    std::vector<TTftp_Option> options = {{"blksize", "1428"}, {"tsize", tsize}, {"address", "0x68000"}, {"bank", "2"}, {"protection", Code}, {"css", "0"}};
    if (!protaddr.empty()) options.push_back({"protaddr", protaddr});
    return options;
}

std::optional<TTftp_Packet> Decoded(const std::optional<TUdp_Datagram>& d)
{
    return d ? Decode_Tftp(d->Bytes.data(), d->Bytes.size()) : std::nullopt;
}

// A whole write of image as a tool makes it, on a socket of its own; the result of its blocks.
TTransfer_Result Write_Image(const TUdp_Endpoint& boot, const std::vector<uint8_t>& image)
{
    auto socket = Loopback_Socket();
    std::vector<TTftp_Option> options = Write_Options(std::to_string(image.size()), "0x78000");
    options.push_back({"timeout", "1"});
    const std::optional<TUdp_Datagram> first = Answer(*socket, boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", options));
    const std::optional<TTftp_Packet> p = Decoded(first);
    if (!p || p->Op != TTftp_Op::OACK) return {TTransfer_Result::Refused_Here, p ? p->Error_Message : "no answer"};
    TTransfer_Params params;
    params.Block_Size = 1428;
    return Send_Blocks({*socket, first->From}, params, image);
}

// A size of a process's from /proc, in KiB.
long Status_Kib(pid_t pid, const std::string& field)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    const std::string status((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t at = status.find(field + ":");
    return at == std::string::npos ? -1 : std::stol(status.substr(at + field.size() + 1));
}

}  // namespace

TEST(Simulator_Contract, RefusesWhatDoesNotFitBeforeTakingAnything)
{
    struct Case {
        const char* what;
        std::string tsize, protaddr;
        size_t bytes_sent;  // after the OACK; 0: none
        uint16_t error;
        const char* message;
    } cases[] = {
        {"a configuration is 3584 bytes", "4000", "0x78000", 0, 3, "a configuration image is 3584 bytes"},
        {"the code is kept in the protection region", "3584", "0x8000", 0, 2, "no protection code is kept at 0x8000"},
        {"fewer bytes than announced", "3584", "0x78000", 3000, 0, "3000 bytes arrived, 3584 were announced"},
        {"a write names where the code is kept", "3584", "", 0, 2, "no protection address (protaddr) was given"},
    };
    TUpdate_Workspace ws;
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
    Write_Test_File(ws.Memory("configuration"), std::string(ws.Bank.begin(), ws.Bank.end()));
    auto sim = ws.Start_Simulator(Test_Loopback(31), {"--start-in-boot"});
    const TUdp_Endpoint boot{*Parse_IPv4_Address(Test_Loopback(31)), 2008};
    for (const Case& c : cases) {
        auto socket = Loopback_Socket();
        std::optional<TUdp_Datagram> first = Answer(*socket, boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", Write_Options(c.tsize, c.protaddr)));
        ASSERT_TRUE(first) << c.what;
        std::optional<TTftp_Packet> p = Decode_Tftp(first->Bytes.data(), first->Bytes.size());
        if (c.bytes_sent) {
            ASSERT_EQ(p->Op, TTftp_Op::OACK) << c.what;
            const std::vector<uint8_t> other(c.bytes_sent, 0x55);
            TTransfer_Params params;
            params.Block_Size = 1428;
            params.Timeout_Ms = 500;
            const TTransfer_Result r = Send_Blocks({*socket, first->From}, params, other);
            ASSERT_EQ(r.Kind, TTransfer_Result::Peer_Error) << c.what << ": " << r.Message;
            EXPECT_EQ(r.Error_Code, c.error) << c.what;
            EXPECT_NE(r.Message.find(c.message), std::string::npos) << c.what << ": " << r.Message;
        } else {
            ASSERT_EQ(p->Op, TTftp_Op::ERROR) << c.what;
            EXPECT_EQ(p->Error_Code, c.error) << c.what;
            EXPECT_NE(p->Error_Message.find(c.message), std::string::npos) << c.what << ": " << p->Error_Message;
        }
        EXPECT_EQ(ws.Memory_Bytes("configuration"), ws.Bank) << c.what;
    }
}

// A store the device cannot make is answered with an error packet, as the device answers it, never with
// success: the erase before the transfer, the command cell after the image, the image itself.
TEST(Simulator_Contract, AStoreThatFailsIsAnsweredWithAnError)
{
    const struct {
        const char* what;
        const char* broken;  // the region whose file becomes a folder once the simulator runs
        std::vector<TTftp_Option> more;
        bool before_blocks;  // refused at the request, else instead of the last ACK
        const char* message;
    } cases[] = {
        {"the erase", "configuration", {{"erase", "1"}}, true, "the configuration region cannot be erased"},
        {"the command cell", "configuration-command", {{"css", "1"}, {"cssaddr", "0x50100"}, {"csscmd", "1"}}, false, "the command was not kept"},
        {"the image", "configuration", {}, false, "configuration.bin"},
    };
    int host = 35;
    for (const auto& c : cases) {
        TUpdate_Workspace ws;
        auto sim = ws.Start_Simulator(Test_Loopback(host), {"--start-in-boot"});
        const TUdp_Endpoint boot{*Parse_IPv4_Address(Test_Loopback(host++)), 2008};
        std::filesystem::remove(To_Path(ws.Memory(c.broken)));
        ASSERT_TRUE(Create_Dir(ws.Memory(c.broken)));
        std::vector<TTftp_Option> options = Write_Options("3584", "0x78000");
        std::erase_if(options, [](const TTftp_Option& o) { return o.Name == "css"; });
        options.insert(options.end(), c.more.begin(), c.more.end());
        auto socket = Loopback_Socket();
        const std::optional<TUdp_Datagram> first = Answer(*socket, boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", options));
        const std::optional<TTftp_Packet> p = Decoded(first);
        ASSERT_TRUE(p) << c.what;
        std::string message;
        if (c.before_blocks) {
            ASSERT_EQ(p->Op, TTftp_Op::ERROR) << c.what;
            message = p->Error_Message;
        } else {
            ASSERT_EQ(p->Op, TTftp_Op::OACK) << c.what;
            TTransfer_Params params;
            params.Block_Size = 1428;
            const TTransfer_Result r = Send_Blocks({*socket, first->From}, params, ws.Bank);
            ASSERT_EQ(r.Kind, TTransfer_Result::Peer_Error) << c.what << ": " << r.Message;
            message = r.Message;
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

// Every request's thread is joined once it ends: a flood of refused writes leaves the simulator's size flat.
TEST(Simulator_Contract, AFloodOfRequestsLeavesNoThreadsBehind)
{
    TUpdate_Workspace ws;
    auto sim = ws.Start_Simulator(Test_Loopback(32), {"--start-in-boot"});
    const TUdp_Endpoint boot{*Parse_IPv4_Address(Test_Loopback(32)), 2008};
    auto socket = Loopback_Socket();
    const auto flood = [&](int requests) {
        for (int i = 0; i < requests; ++i) {
            // No code: refused at once, never "busy", as no refused write stays under way.
            const std::optional<TTftp_Packet> p = Decoded(Answer(*socket, boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", {})));
            ASSERT_TRUE(p && p->Op == TTftp_Op::ERROR) << i;
            ASSERT_EQ(p->Error_Message, "no protection code") << i;
        }
    };
    flood(20);
    const long mapped_before = Status_Kib(sim->Pid(), "VmSize");
    flood(400);
    const long mapped_after = Status_Kib(sim->Pid(), "VmSize");
    ASSERT_GT(mapped_before, 0);
    // An ended thread left unjoined keeps its stack (8 MiB) mapped; the allocator's arenas may add a little.
    EXPECT_LT(mapped_after - mapped_before, 400 * 1024) << mapped_before << " KiB, then " << mapped_after << " KiB";
}

// A session that has sent its last ACK only dallies for a repeated last block: it does not count against the
// cap, so jobs back to back never find the device busy, while the cap still holds for transfers under way.
TEST(Simulator_Contract, JobsBackToBackAreNeverRefusedButTransfersUnderWayAreCapped)
{
    TUpdate_Workspace ws;
    auto sim = ws.Start_Simulator(Test_Loopback(33), {"--start-in-boot"});
    const TUdp_Endpoint boot{*Parse_IPv4_Address(Test_Loopback(33)), 2008};
    for (int job = 0; job < 100; ++job) {
        const TTransfer_Result r = Write_Image(boot, ws.Bank);
        ASSERT_TRUE(r.Ok()) << "job " << job << ": " << r.Message;
    }
    EXPECT_EQ(ws.Memory_Bytes("configuration"), ws.Bank);

    // Writes that got their OACK and send nothing are under way: the 17th is refused.
    std::vector<std::unique_ptr<IUdp_Socket>> held;
    for (int i = 0; i < 16; ++i) {
        held.push_back(Loopback_Socket());
        const std::optional<TTftp_Packet> p = Decoded(Answer(*held.back(), boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", Write_Options("3584", "0x78000"))));
        ASSERT_TRUE(p && p->Op == TTftp_Op::OACK) << i;
    }
    auto socket = Loopback_Socket();
    const std::optional<TTftp_Packet> refused = Decoded(Answer(*socket, boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", Write_Options("3584", "0x78000"))));
    ASSERT_TRUE(refused && refused->Op == TTftp_Op::ERROR);
    EXPECT_EQ(refused->Error_Message, "the device is busy with other transfers");
}

// What came from the network reaches the simulator's log escaped, as the tool's report shows it.
TEST(Simulator_Contract, TheLogEscapesWhatCameFromTheNetwork)
{
    TUpdate_Workspace ws;
    auto sim = ws.Start_Simulator(Test_Loopback(34), {"--start-in-boot"});
    const TUdp_Endpoint boot{*Parse_IPv4_Address(Test_Loopback(34)), 2008};
    auto socket = Loopback_Socket();
    const std::optional<TTftp_Packet> p = Decoded(Answer(*socket, boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", Write_Options("3584", "\x1b]0;owned\x07"))));
    ASSERT_TRUE(p && p->Op == TTftp_Op::ERROR);
    ASSERT_TRUE(sim->Wait_For_Output("write refused", 5000)) << sim->Output();
    const std::string log = sim->Output();
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
    EXPECT_EQ(log.find('\x07'), std::string::npos) << log;
    EXPECT_NE(log.find("no protection code is kept at \\x1B]0;owned\\x07"), std::string::npos) << log;
}
