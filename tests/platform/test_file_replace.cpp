// Tests of the atomic file write: the whole file replaced, failures, and the sweep of our debris.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <fstream>

#include "platform/File_Replace.h"

#include "support/Test_Temp_Dir.h"

namespace {

unsigned long This_Process_Id()
{
#ifdef _WIN32
    return ::GetCurrentProcessId();
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

// A file made as a killed writer left it, without the write that would sweep it.
void Leave_File(const std::string& path) { std::ofstream(To_Path(path)) << "half"; }

}  // namespace

TEST(File_Replace, AtomicWriteReplacesTheWholeFileAndLeavesNothingBeside)
{
    TTemp_Dir dir;
    const std::string file = dir / "bank.bin";
    for (const std::string& bytes : {std::string(3584, '\x01'), std::string("short"), std::string()}) {
        ASSERT_TRUE(Write_File_Atomic(file, bytes));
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
        const TResult<> written = Write_File_Atomic(path, "new");
        ASSERT_FALSE(written) << path;
        EXPECT_EQ(written.error().rfind(path + ": ", 0), 0u) << written.error();
        EXPECT_EQ(Names_In(dir.Path()), std::vector<std::string>{"folder"}) << path;
        EXPECT_EQ(Read_File(kept), "kept");
    }
}

// Only what our writers name their temporaries is swept, and a folder only with its empty subfolders:
// other programs' files of a similar name stay.
TEST(File_Replace, SweepTakesOurDebrisAndNothingElse)
{
    TTemp_Dir dir;
    for (const char* debris : {".Tessel.xml.ro40210-tmp-123-1", ".ParGen.xml.ro40210-tmp-9-42"}) dir.Write(debris, "half");
    ASSERT_TRUE(Force_Dirs(dir / ".P.ro40210-tmp-77-2/bin"));
    const std::vector<std::string> others = {".notes.tmp2024", ".video.mp4.tmp1", ".Tessel.xml.tmp123", ".a.ro40210-tmp-12",
                                             ".a.ro40210-tmp-1-x", ".ro40210-tmp-5-5", "x.ro40210-tmp-5-5"};
    for (const std::string& kept : others) dir.Write(kept, "mine");
    ASSERT_TRUE(Force_Dirs(dir / ".Q.ro40210-tmp-5-5"));
    dir.Write(".Q.ro40210-tmp-5-5/file", "mine");

    Remove_Stale_Temporaries(dir.Path());
    std::vector<std::string> left = others;
    left.push_back(".Q.ro40210-tmp-5-5");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names_In(dir.Path()), left);
    EXPECT_EQ(Read_File(dir / ".Q.ro40210-tmp-5-5/file"), "mine");
}

// A folder its builder marked as its own goes with all it holds, once no live builder holds it.
TEST(File_Replace, SweepTakesAMarkedFolderWhole)
{
    TTemp_Dir dir;
    for (const char* mark : {"other", "mark"}) {
        const std::string left = dir / ".N.ro40210-tmp-77-3";
        ASSERT_TRUE(Force_Dirs(Join_Path(left, "mark")));
        dir.Write(".N.ro40210-tmp-77-3/ParGen.xml", "ours");
        Remove_Stale_Temporaries(dir.Path(), mark);
        EXPECT_EQ(File_Exists(Join_Path(left, "ParGen.xml")), std::string(mark) != "mark") << mark;
    }
    EXPECT_TRUE(Names_In(dir.Path()).empty());
}

// A write into a folder sweeps there only what a killed writer of ours left, told by its name and a writer that
// no longer runs: a folder a user picks for an output may hold anything else, a live writer's temporary too.
TEST(File_Replace, WriteSweepsOnlyWhatADeadWriterLeft)
{
    TTemp_Dir dir;
    const std::string live = ".map.csv.ro40210-tmp-" + std::to_string(This_Process_Id()) + "-900";
    const std::vector<std::string> kept = {live, ".notes.tmp2024", ".a.ro40210-tmp-12", ".x.ro40210-tmp-9999999999-1"};
    for (const std::string& name : kept) dir.Write(name, "keep");
    Leave_File(dir / ".map.csv.ro40210-tmp-999999999-1");
    Leave_File(dir / ".GSDML-x.xml.ro40210-tmp-999999998-1");
    ASSERT_TRUE(Force_Dirs(dir / ".P.ro40210-tmp-999999999-2"));
    ASSERT_TRUE(Write_File_Atomic(dir / "map.csv", "x"));
    std::vector<std::string> left = kept;
    left.insert(left.end(), {".P.ro40210-tmp-999999999-2", "map.csv"});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names_In(dir.Path()), left);
}

// A writer's temporary is held from the moment it has a name: a sweep running all the while takes none.
TEST(File_Replace, SweepNeverTakesALiveWritersTemporary)
{
    TTemp_Dir dir;
    std::atomic<bool> done{false};
    std::thread sweeper([&] {
        while (!done) Remove_Stale_Temporaries(dir.Path());
    });
    const std::string file = dir / "ParGen.xml";
    int failed = 0;
    for (int round = 0; round < 2000 && failed == 0; ++round) failed += !Write_File_Atomic(file, std::to_string(round));
    done = true;
    sweeper.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Names_In(dir.Path()), std::vector<std::string>{"ParGen.xml"});
}

// A folder whose making is called off is no failure: its own outcome, and nothing is left.
TEST(File_Replace, FolderCalledOffIsCancelledAndLeavesNothing)
{
    TTemp_Dir dir;
    const TResult<TFolder_Creation> called_off = Create_Folder_With(dir / "P", {"bin"}, [](const std::string&) { return false; });
    ASSERT_TRUE(called_off);
    EXPECT_EQ(*called_off, TFolder_Creation::Cancelled);
    EXPECT_TRUE(Names_In(dir.Path()).empty());
    // What ready adds to the folder it is given goes in place with it.
    const TResult<TFolder_Creation> made = Create_Folder_With(dir / "P", {"bin"}, [](const std::string& built) {
        return Write_File_Atomic(Join_Path(built, "ParGen.xml"), "x").ok() && Names_In(Join_Path(built, "bin")).empty();
    });
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, TFolder_Creation::Made);
    EXPECT_EQ(Names_In(dir / "P"), (std::vector<std::string>{"ParGen.xml", "bin"}));
    EXPECT_FALSE(Create_Folder_With(dir / "P", {"bin"}));
}
