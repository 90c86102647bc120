// The claim on this process's loopback prefix keeps every other process off it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "support/Test_Loopback.h"

TEST(Loopback_Claim, WhileHeldNoOtherSocketTakesTheClaimAndTheAddressesLieInThePrefix)
{
    const unsigned prefix = Test_Loopback_Prefix();
    std::string error;
    EXPECT_EQ(Open_Udp_Socket(Loopback_Claim(prefix), error), nullptr) << "a second process would share the prefix";
    EXPECT_EQ(Test_Loopback(21), Loopback_Of_Prefix(prefix, 21));
    EXPECT_EQ(Test_Loopback(21).rfind("127.", 0), 0u);
}
