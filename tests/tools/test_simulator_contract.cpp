// What the simulated boot loader refuses before it takes anything, and that a flood of requests leaves it
// as small as it was. Requests made by hand on a loopback address of this file's own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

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

std::vector<TTftp_Option> Write_Options(const std::string& tsize, const std::string& protaddr)
{
    return {{"blksize", "1428"}, {"tsize", tsize},        {"address", "0x68000"},   {"bank", "2"},
            {"protection", Code}, {"protaddr", protaddr}, {"css", "0"}};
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

// Every request's thread is joined once it ends: a flood of refused writes leaves the simulator's size flat.
TEST(Simulator_Contract, AFloodOfRequestsLeavesNoThreadsBehind)
{
    TUpdate_Workspace ws;
    auto sim = ws.Start_Simulator(Test_Loopback(32), {"--start-in-boot"});
    const TUdp_Endpoint boot{*Parse_IPv4_Address(Test_Loopback(32)), 2008};
    auto socket = Loopback_Socket();
    const auto flood = [&](int requests) {
        for (int i = 0; i < requests; ++i) Answer(*socket, boot, Tftp_Request(TTftp_Op::WRQ, "bank.bin", {}));  // no code: refused at once
    };
    flood(20);
    const long mapped_before = Status_Kib(sim->Pid(), "VmSize");
    flood(400);
    const long mapped_after = Status_Kib(sim->Pid(), "VmSize");
    ASSERT_GT(mapped_before, 0);
    // An ended thread left unjoined keeps its stack (8 MiB) mapped; the allocator's arenas may add a little.
    EXPECT_LT(mapped_after - mapped_before, 400 * 1024) << mapped_before << " KiB, then " << mapped_after << " KiB";
}
