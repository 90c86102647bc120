// Request exchanges with a device: tries counted only at the peer's time-out, and polls that take a late
// answer to an earlier sending. Against a peer socket of the test's own on a loopback address.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <thread>

#include "protocol/Device_Poll.h"
#include "protocol/Tftp_Transfer.h"
#include "support/Test_Loopback.h"

namespace {

// Answers the first datagram that arrives on its socket with the same bytes after first_ms, later ones at once.
class TLate_Echo {
public:
    TLate_Echo(const std::string& address, uint16_t port, int first_ms) : first_ms_(first_ms)
    {
        std::string error;
        socket_ = Open_Udp_Socket({*Parse_IPv4_Address(address), port}, error);
        EXPECT_TRUE(socket_) << error;
        thread_ = std::thread([this] { Serve(); });
    }
    ~TLate_Echo()
    {
        stop_ = true;
        thread_.join();
    }
private:
    void Serve()
    {
        while (!stop_)
            if (std::optional<TUdp_Datagram> d = socket_->Receive(5)) {
                if (!answered_) std::this_thread::sleep_for(std::chrono::milliseconds(first_ms_));
                answered_ = true;
                socket_->Send_To(d->From, d->Bytes.data(), d->Bytes.size());
            }
    }

    int first_ms_;
    bool answered_ = false;
    std::unique_ptr<IUdp_Socket> socket_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

// The wait starts from a measured loopback round trip and backs off: the short waits do not use up the
// tries, so a peer that answers after 700 ms is heard with a single counted try.
TEST(Update_Exchange, OnlyTriesThatWaitedThePeersTimeOutCount)
{
    const std::string address = Test_Loopback(48);
    TLate_Echo peer(address, 2008, 700);
    std::string error;
    std::unique_ptr<IUdp_Socket> socket = Open_Udp_Socket({*Parse_IPv4_Address(Test_Loopback(49)), 0}, error);
    ASSERT_TRUE(socket) << error;
    TRetransmit_Timer timer(20, 1000);
    TTransfer_Params params;
    params.Timeout_Ms = 20;
    params.Max_Timeout_Ms = 1000;
    params.Tries = 1;
    params.Timer = &timer;
    const std::vector<uint8_t> request = {0, 0x20, 0, 1};
    const std::optional<TUdp_Datagram> answer =
        Exchange(*socket, {*Parse_IPv4_Address(address), 2008}, request, params, [&](const TUdp_Datagram& d) { return d.Bytes == request; });
    EXPECT_TRUE(answer);
}

// A poll faster than the round trip: the answer to an earlier sending of the same request is taken.
TEST(Update_Exchange, APollTakesTheLateAnswerToAnEarlierSending)
{
    const std::string address = Test_Loopback(50);
    struct Case {
        uint16_t port;
        int delay_ms;
    } cases[] = {{2008, 120}, {2007, 300}};
    for (const Case& c : cases) {
        // A device that answers Identify as Identity with the request's sequence number, late.
        std::string error;
        std::unique_ptr<IUdp_Socket> device = Open_Udp_Socket({*Parse_IPv4_Address(address), c.port}, error);
        ASSERT_TRUE(device) << error;
        std::atomic<bool> stop{false};
        std::thread serve([&] {
            while (!stop)
                if (std::optional<TUdp_Datagram> d = device->Receive(5)) {
                    std::optional<TDevice_Packet> request = Decode_Device(d->Bytes.data(), d->Bytes.size());
                    if (!request) continue;
                    std::this_thread::sleep_for(std::chrono::milliseconds(c.delay_ms));
                    TDevice_Packet reply;
                    reply.Op = TDevice_Op::Identity;
                    reply.Sequence = request->Sequence;
                    reply.Mode = TDevice_Mode::Boot_Loader;
                    const std::vector<uint8_t> b = Encode_Device(reply);
                    device->Send_To(d->From, b.data(), b.size());
                }
        });
        std::unique_ptr<IUdp_Socket> socket = Open_Udp_Socket({*Parse_IPv4_Address(Test_Loopback(51)), 0}, error);
        ASSERT_TRUE(socket) << error;
        TPoll_Params params;
        params.Interval_Ms = 20;
        params.Deadline = TDeadline::After_Ms(30000);
        const std::optional<TPoll_Answer> answer = Poll_Device(*socket, *Parse_IPv4_Address(address), {{2008, TDevice_Op::Identify}, {2007, TDevice_Op::Identify}},
                                                               7, params);
        stop = true;
        serve.join();
        ASSERT_TRUE(answer) << c.port;
        EXPECT_EQ(answer->Port, c.port);
        EXPECT_EQ(answer->Reply.Sequence, c.port == 2008 ? 7 : 8);
    }
}
