// What the simulator finds in its memory folder: a region file that is no file, or larger than its region,
// is refused at start, never read without end; a folder that cannot be made is named with the reason.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Cli_Runner.h"
#include "support/Test_Loopback.h"

TEST(Simulator_Memory, ARegionThatIsNoFileIsRefusedAtStart)
{
    struct TCase {
        const char* What;
        void (*Make)(const std::string& region);
        const char* Refusal;
    } cases[] = {
        {"a folder", [](const std::string& region) { std::filesystem::create_directory(To_Path(region)); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::string& region) { std::filesystem::create_symlink("/dev/zero", To_Path(region)); },
         "not a regular file"},
        {"larger than the region", [](const std::string& region) { Write_Test_File(region, std::string(0x10001, 'x')); },
         "larger than 65536 bytes"},
    };
    for (const TCase& c : cases) {
        TTemp_Dir dir;
        ASSERT_TRUE(Create_Dir(dir / "memory"));
        const std::string region = dir / "memory/configuration.bin";
        c.Make(region);
        const int exit = Run_Program("timeout", {"20", RA40210_SIMULATOR_PATH, "--address", Test_Loopback(40), "--memory", dir / "memory"},
                                     dir / "out", dir / "err");
        EXPECT_EQ(exit, 1) << c.What;
        const std::string err = Read_File(dir / "err").value_or("");
        EXPECT_NE(err.find(region + ": " + c.Refusal), std::string::npos) << c.What << ": " << err;
    }
}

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
