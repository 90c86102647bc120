// The echo wait polls every 10 ms: a poll takes no fresh receive buffer (64 KiB to clear each time).
// SPDX-License-Identifier: LicenseRef-RO40210
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Echo_Test_Support.h"
#include "platform/posix/Icmp_Socket.h"

namespace {

constexpr std::size_t Large = 16 * 1024;
std::atomic<bool> counting{false};
std::atomic<int> large_allocations{0};

}  // namespace

// Counts the large allocations of this binary while a test asks for it; otherwise plain malloc and free.
void* operator new(std::size_t size)
{
    if (counting && size >= Large) ++large_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(Echo_Client, PollingTakesNoFreshBuffer)
{
    if (!Icmp_Socket_Permitted(TIcmp_Socket_Kind::Datagram) && !Icmp_Socket_Permitted(TIcmp_Socket_Kind::Raw))
        GTEST_SKIP() << "neither datagram nor raw ICMP sockets are permitted here";
    std::unique_ptr<IEcho_Client> client = Create_Icmp_Echo_Client();
    ASSERT_TRUE(client->Send("127.0.0.1", Echo_Data, 0));
    large_allocations = 0;
    counting = true;
    const std::optional<int> reply = Wait_For_Reply(*client);
    counting = false;
    EXPECT_EQ(reply, std::optional<int>(24));
    EXPECT_EQ(large_allocations, 0);
}
