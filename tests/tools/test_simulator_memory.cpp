// The simulator's memory folder is the one folder it needs: when it cannot be made, it says which and why.
#include <gtest/gtest.h>

#include "support/Cli_Runner.h"

TEST(Simulator_Memory, AFolderThatCannotBeMadeIsNamedWithTheReason)
{
    TTemp_Dir dir;
    const std::string memory = Join_Path(dir.Write("file", "not a folder"), "memory");
    const std::string command = Shell_Quoted(RA40210_SIMULATOR_PATH) + " --address 127.0.0.62 --memory " + Shell_Quoted(memory) +
                                " >" + Shell_Quoted(dir / "out") + " 2>" + Shell_Quoted(dir / "err");
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(Read_File(dir / "err"), "RA40210_Simulator: the memory folder " + memory + " cannot be made: Not a directory\n");
}
