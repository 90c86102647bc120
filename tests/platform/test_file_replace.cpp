#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Test_Temp_Dir.h"

TEST(File_Replace, AtomicWriteReplacesTheWholeFileAndLeavesNothingBeside)
{
    TTemp_Dir dir;
    const std::string file = dir / "bank.bin";
    for (const std::string& bytes : {std::string(3584, '\x01'), std::string("short"), std::string()}) {
        ASSERT_EQ(Write_File_Atomic(file, bytes), std::nullopt);
        EXPECT_EQ(Read_File(file), bytes);
        EXPECT_EQ(Names_In(dir.Path()), std::vector<std::string>{"bank.bin"});
    }
}

TEST(File_Replace, FailedAtomicWriteKeepsTheOldStateAndNamesThePath)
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
        EXPECT_EQ(Names_In(dir.Path()), std::vector<std::string>{"folder"}) << path;
        EXPECT_EQ(Read_File(kept), "kept");
    }
}

TEST(File_Replace, DebrisOfKilledWritersGoesAtTheNextWriteIntoTheFolder)
{
    TTemp_Dir dir;
    for (const char* debris : {".Tessel.xml.tmp123", ".ParGen.xml.tmp9"}) dir.Write(debris, "half");
    ASSERT_TRUE(Force_Dirs(dir / ".P.tmp77/bin"));
    // Only our own names, and a folder only with its empty subfolders.
    for (const char* kept : {".notes.tmp", "x.tmp5", ".a.tmp12x", ".tmp5"}) dir.Write(kept, "mine");
    ASSERT_TRUE(Force_Dirs(dir / ".Q.tmp5"));
    dir.Write(".Q.tmp5/file", "mine");

    ASSERT_EQ(Write_File_Atomic(dir / "other.xml", "x"), std::nullopt);
    EXPECT_EQ(Names_In(dir.Path()), (std::vector<std::string>{".Q.tmp5", ".a.tmp12x", ".notes.tmp", ".tmp5", "other.xml", "x.tmp5"}));
    EXPECT_EQ(Read_File(dir / ".Q.tmp5/file"), "mine");
}
