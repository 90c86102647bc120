// The simulator's fixed loss pattern: each datagram takes the next character, round and round, over both ways.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "RA40210_Simulator/Faulty_Socket.h"
#include "RA40210_Simulator/Simulator_Options.h"

TEST(Simulator_Loss_Pattern, DropsWhereThePatternSaysRoundAndRoundAndOnlyThere)
{
    TNetwork_Faults faults(0, 1, 0, "x..x.");
    std::string seen;
    for (int i = 0; i < 12; ++i) seen += faults.Drop() ? 'x' : '.';
    EXPECT_EQ(seen, "x..x.x..x.x.");

    TNetwork_Faults none(0, 1, 0);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(none.Drop());
}

TEST(Simulator_Loss_Pattern, TheOptionTakesOnlyDropsAndPasses)
{
    struct TCase {
        const char* pattern;
        bool taken;
    } cases[] = {{"x..x..x...", true}, {".", true}, {"", false}, {"x.o", false}, {"30", false}};
    for (const TCase& c : cases) {
        TSimulator_Options options;
        const auto run = Read_Simulator_Options({"--address", "127.0.0.2", "--memory", "m", "--loss-pattern", c.pattern}, options);
        EXPECT_EQ(run.ok(), c.taken) << c.pattern;
        if (c.taken) {
            EXPECT_EQ(options.Loss_Pattern, c.pattern);
        }
    }
}
