// A UDP socket on 127.0.0.1 at a port the system picks, for the tests that talk over loopback.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Udp_Socket.h"

inline std::unique_ptr<IUdp_Socket> Loopback_Socket()
{
    std::string error;
    std::unique_ptr<IUdp_Socket> s = Open_Udp_Socket({*Parse_IPv4_Address("127.0.0.1"), 0}, error);
    EXPECT_TRUE(s) << error;
    return s;
}
