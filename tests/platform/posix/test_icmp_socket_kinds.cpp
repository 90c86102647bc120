// Tests of the ICMP echo client on POSIX: each socket kind on loopback, and the fallback between them.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Echo_Test_Support.h"
#include "platform/posix/Icmp_Socket.h"

// Runs the loopback echo check once for each socket kind and once with the client that picks its
// own kind, skipping where the system grants no suitable ICMP socket, since that depends on the
// machine's rights and not on the client.
class Echo_Client_Kind : public testing::TestWithParam<TIcmp_Socket_Kind> {};

TEST_P(Echo_Client_Kind, LoopbackAnswersWithTheSentData)
{
    if (!Icmp_Socket_Permitted(GetParam()))
        GTEST_SKIP() << (GetParam() == TIcmp_Socket_Kind::Raw ? "raw" : "datagram") << " ICMP sockets are not permitted here";
    // The temporary client lives until this full expression ends, so it outlasts both echo rounds.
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
