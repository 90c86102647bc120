// Tests of the Windows echo client against loopback through the system's ICMP API.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Echo_Test_Support.h"

// The system's ICMP API needs no rights of its own, so the echo is always there to test.
TEST(Echo_Client, LoopbackAnswersThroughTheSystemsIcmpApi) { Expect_Loopback_Echoes(*Create_Icmp_Echo_Client()); }
