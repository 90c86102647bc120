// The simulator leaves loopback only for the address of the interface it answers the search on.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "support/Cli_Runner.h"

TEST(Simulator_Search_Options, AnAddressAwayFromLoopbackNeedsItsInterface)
{
    struct TCase {
        const char* Args;
        const char* Refusal;
    } cases[] = {
        {"--address 10.210.9.9", "--address must be a loopback address (127.x.x.x) or the address of --dcp-interface"},
        {"--address 10.210.9.9 --dcp-interface ro40210-none0", "--address must be a loopback address"},
        {"--address 127.0.0.61 --dcp-interface", "--dcp-interface needs a valid value"},
    };
    for (const TCase& c : cases) {
        TTemp_Dir dir;
        const std::string command = Shell_Quoted(RA40210_SIMULATOR_PATH) + " --memory " + Shell_Quoted(dir / "memory") + " " + c.Args +
                                    " >" + Shell_Quoted(dir / "out") + " 2>" + Shell_Quoted(dir / "err");
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.Args;
        EXPECT_NE(Read_File(dir / "err").value_or("").find(c.Refusal), std::string::npos) << c.Args;
    }
}
