// The simulator's table of transfers under way: the cap counts only running transfers, dallying sessions are cut
// short when too many dally, and every ended thread is joined.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>

#include "RA40210_Simulator/Transfer_Sessions.h"

namespace {

// Sessions that reach the state they are told and then wait until released or cancelled; the test waits until
// each has reached its state, so no count depends on a thread's timing.
class Held_Sessions {
public:
    TTransfer_Sessions::TStart Start(TTransfer_Sessions& table, TSession_State state)
    {
        const TTransfer_Sessions::TStart started = table.Start([this, state](TSession_Control& control) {
            control.State = state;
            std::unique_lock<std::mutex> lock(mutex_);
            ++reached_;
            changed_.notify_all();
            while (!released_ && !control.Cancel) changed_.wait_for(lock, std::chrono::milliseconds(1));
            if (control.Cancel && !released_) ++cut_;
        });
        if (started != TTransfer_Sessions::TStart::Started) return started;
        std::unique_lock<std::mutex> lock(mutex_);
        const int want = ++started_;
        changed_.wait(lock, [&] { return reached_ == want; });
        return started;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int Cut()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return cut_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0, reached_ = 0, cut_ = 0;
    bool released_ = false;
};

// Polls until the table holds no more than `left` unjoined sessions; false when more stay.
bool Joined_Down_To(TTransfer_Sessions& table, size_t left)
{
    for (int i = 0; i < 10000 && table.Unjoined() > left; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return table.Unjoined() == left;
}

using TStart = TTransfer_Sessions::TStart;

TEST(Simulator_Sessions, OnlyRunningTransfersCountAgainstTheCap)
{
    TTransfer_Sessions table;
    Held_Sessions held;
    for (size_t i = 0; i < TTransfer_Sessions::Max_Dallying; ++i) ASSERT_EQ(held.Start(table, TSession_State::Dallying), TStart::Started) << i;
    for (size_t i = 0; i < TTransfer_Sessions::Max_Running; ++i) ASSERT_EQ(held.Start(table, TSession_State::Running), TStart::Started) << i;
    EXPECT_EQ(held.Start(table, TSession_State::Running), TStart::Busy);
    EXPECT_EQ(held.Cut(), 0);
    held.Release();
    EXPECT_TRUE(Joined_Down_To(table, 0));
    EXPECT_EQ(held.Start(table, TSession_State::Running), TStart::Started);
    table.Stop();
    EXPECT_EQ(held.Start(table, TSession_State::Running), TStart::Stopped);
}

TEST(Simulator_Sessions, TooManyDallyingSessionsCutTheOldestShort)
{
    TTransfer_Sessions table;
    Held_Sessions held;
    const int more = 5;
    for (size_t i = 0; i < TTransfer_Sessions::Max_Dallying + more; ++i) ASSERT_EQ(held.Start(table, TSession_State::Dallying), TStart::Started) << i;
    // Each start finds at most Max_Dallying dallying, the oldest beyond cut short; the new one dallies after it.
    EXPECT_TRUE(Joined_Down_To(table, TTransfer_Sessions::Max_Dallying + 1));
    EXPECT_EQ(held.Cut(), more - 1);
    table.Stop();
    EXPECT_EQ(table.Unjoined(), 0u);
}

TEST(Simulator_Sessions, EveryEndedSessionIsJoined)
{
    TTransfer_Sessions table;
    // In rounds of the cap, so no start finds the cap full of sessions not yet scheduled.
    for (int round = 0; round < 20; ++round) {
        for (size_t i = 0; i < TTransfer_Sessions::Max_Running; ++i) ASSERT_EQ(table.Start([](TSession_Control&) {}), TStart::Started) << round;
        ASSERT_TRUE(Joined_Down_To(table, 0)) << round;
    }
}

}  // namespace
