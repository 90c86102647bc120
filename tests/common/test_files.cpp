#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/Test_Temp_Dir.h"

namespace {

// The names in the folder, so a temporary file left behind shows.
std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(To_Path(dir))) names.push_back(From_Path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNothingBeside)
{
    TTemp_Dir dir;
    const std::string file = dir / "bank.bin";
    for (const std::string& bytes : {std::string(3584, '\x01'), std::string("short"), std::string()}) {
        ASSERT_EQ(Write_File_Atomic(file, bytes), std::nullopt);
        EXPECT_EQ(Read_File(file), bytes);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"bank.bin"});
    }
}

TEST(Files, FailedAtomicWriteKeepsTheOldStateAndNamesThePath)
{
    TTemp_Dir dir;
    ASSERT_TRUE(Create_Dir(dir / "folder"));
    const std::string kept = dir.Write("folder/kept.txt", "kept");
    const std::string cases[] = {
        dir / "folder",              // a folder holds the name
        dir / "missing/file.txt",    // the folder to write in does not exist
    };
    for (const std::string& path : cases) {
        const std::optional<std::string> error = Write_File_Atomic(path, "new");
        ASSERT_TRUE(error.has_value()) << path;
        EXPECT_EQ(error->rfind(path + ": ", 0), 0u) << *error;
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"folder"}) << path;
        EXPECT_EQ(Read_File(kept), "kept");
    }
}
