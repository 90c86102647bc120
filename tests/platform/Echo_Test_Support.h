// Helpers for the echo tests: the echo data, the bounded wait for a reply and the loopback checks.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Echo_Client.h"

inline const std::string Echo_Data = "abcdefghijklmnopqrstuvwa";

// Polls until a reply has arrived; bounded so that a lost reply fails instead of hanging.
inline std::optional<int> Wait_For_Reply(IEcho_Client& client)
{
    for (int i = 0; i < 3000; ++i) {
        if (std::optional<int> r = client.Poll()) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// Every echo of the tests goes to the loopback address only.
inline void Expect_Loopback_Echoes(IEcho_Client& client)
{
    for (unsigned round = 0; round < 2; ++round) {
        ASSERT_TRUE(client.Send("127.0.0.1", Echo_Data, 0)) << "round " << round;
        EXPECT_EQ(Wait_For_Reply(client), std::optional<int>(24)) << "round " << round;
        EXPECT_EQ(client.Poll(), std::optional<int>(24)) << "the reply stays reported until the next request";
    }
}
