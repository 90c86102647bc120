#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Echo_Client.h"
#include "platform/Icmp_Socket.h"

namespace {

const std::string Echo_Data = "abcdefghijklmnopqrstuvwa";

// Polls until a reply has arrived; bounded so that a lost reply fails instead of hanging.
std::optional<int> Wait_For_Reply(IEcho_Client& client)
{
    for (int i = 0; i < 3000; ++i) {
        if (std::optional<int> r = client.Poll()) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// Every echo in this file goes to the loopback address only.
void Expect_Loopback_Echoes(IEcho_Client& client)
{
    for (unsigned round = 0; round < 2; ++round) {
        ASSERT_TRUE(client.Send("127.0.0.1", Echo_Data, 0)) << "round " << round;
        EXPECT_EQ(Wait_For_Reply(client), std::optional<int>(24)) << "round " << round;
        EXPECT_EQ(client.Poll(), std::optional<int>(24)) << "the reply stays reported until the next request";
    }
}

}  // namespace

class Echo_Client_Kind : public testing::TestWithParam<TIcmp_Socket_Kind> {};

TEST_P(Echo_Client_Kind, LoopbackAnswersWithTheSentData)
{
    if (!Icmp_Socket_Permitted(GetParam()))
        GTEST_SKIP() << (GetParam() == TIcmp_Socket_Kind::Raw ? "raw" : "datagram") << " ICMP sockets are not permitted here";
    Expect_Loopback_Echoes(*Create_Icmp_Echo_Client(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Echo_Client_Kind, testing::Values(TIcmp_Socket_Kind::Datagram, TIcmp_Socket_Kind::Raw),
                         [](const auto& info) { return info.param == TIcmp_Socket_Kind::Raw ? "Raw" : "Datagram"; });

TEST(Echo_Client, DefaultClientFallsBackToWhateverSocketIsPermitted)
{
    if (!Icmp_Socket_Permitted(TIcmp_Socket_Kind::Datagram) && !Icmp_Socket_Permitted(TIcmp_Socket_Kind::Raw))
        GTEST_SKIP() << "neither datagram nor raw ICMP sockets are permitted here";
    Expect_Loopback_Echoes(*Create_Icmp_Echo_Client());
}

TEST(Echo_Client, RefusesHostTextsThatAreNotDottedIPv4)
{
    std::unique_ptr<IEcho_Client> client = Create_Icmp_Echo_Client();
    for (const char* host : {"", "127.0.0", "127.0.0.1.", " 127.0.0.1", "127.0.0.1 ", "127.0.0.256", "localhost", "::1", "127.0.0.x"}) {
        EXPECT_FALSE(client->Send(host, Echo_Data, 0)) << '"' << host << '"';
        EXPECT_EQ(client->Poll(), std::nullopt) << '"' << host << '"';
    }
}
