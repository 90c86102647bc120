// Tests of the echo client: host texts that are not dotted IPv4 are refused.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Echo_Test_Support.h"

TEST(Echo_Client, RefusesHostTextsThatAreNotDottedIPv4)
{
    std::unique_ptr<IEcho_Client> client = Create_Icmp_Echo_Client();
    for (const char* host : {"", "127.0.0", "127.0.0.1.", " 127.0.0.1", "127.0.0.1 ", "127.0.0.256", "localhost", "::1", "127.0.0.x"}) {
        EXPECT_FALSE(client->Send(host, Echo_Data, 0)) << '"' << host << '"';
        EXPECT_EQ(client->Poll(), std::nullopt) << '"' << host << '"';
    }
}
