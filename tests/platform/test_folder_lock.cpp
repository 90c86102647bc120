// Tests of the folder lock: read-modify-writes under the lock lose nothing, on a filesystem that refuses to
// lock a folder too, and a lock that cannot be taken says why.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Folder_Lock.h"
#include "support/Test_Temp_Dir.h"

namespace {

// What NFS answers to an exclusive flock on a folder, which is open for reading only.
int Refused_As_On_Nfs(int, int)
{
    errno = EBADF;
    return -1;
}

#ifndef _WIN32
int Failing(int, int)
{
    errno = EIO;
    return -1;
}
#endif

// Two writers that each read a count, add one and write it back, under the folder's lock: none of the
// additions is lost.
void Expect_No_Lost_Update(const TTemp_Dir& dir, TFolder_Flock folder_flock)
{
    const std::string counter = dir.Write("count.txt", "0");
    const auto add = [&] {
        for (int i = 0; i < 200; ++i) {
            const TFolder_Lock lock(dir.Path(), folder_flock);
            ASSERT_TRUE(lock.Held()) << lock.Why_Not();
            const int n = std::stoi(Read_File(counter).value_or("0"));
            ASSERT_TRUE(Write_File_Atomic(counter, std::to_string(n + 1)));
        }
    };
    std::thread first(add), second(add);
    first.join();
    second.join();
    EXPECT_EQ(Read_File(counter), "400");
}

}  // namespace

TEST(Folder_Lock, ReadModifyWritesUnderTheLockLoseNothing)
{
    TTemp_Dir dir;
    Expect_No_Lost_Update(dir, nullptr);
    EXPECT_TRUE(TFolder_Lock(dir.Path()).Held());
}

// Where the folder itself cannot be locked, a lock file opened for writing is, and it still excludes a second
// holder until the first lets go.
TEST(Folder_Lock, AFolderTheFilesystemWillNotLockIsLockedThroughALockFile)
{
    TTemp_Dir dir;
    Expect_No_Lost_Update(dir, Refused_As_On_Nfs);
    EXPECT_TRUE(File_Exists(dir / Folder_Lock_File));

    std::atomic<bool> second_held{false};
    std::thread second;
    {
        const TFolder_Lock first(dir.Path(), Refused_As_On_Nfs);
        ASSERT_TRUE(first.Held());
        second = std::thread([&] {
            const TFolder_Lock lock(dir.Path(), Refused_As_On_Nfs);
            second_held = lock.Held();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(second_held) << "the second holder got in while the first held the lock";
    }
    second.join();
    EXPECT_TRUE(second_held);
}

TEST(Folder_Lock, ALockThatCannotBeTakenSaysWhy)
{
    TTemp_Dir dir;
    const TFolder_Lock missing(dir / "gone");
    EXPECT_FALSE(missing.Held());
    EXPECT_NE(missing.Why_Not().find(dir / "gone"), std::string::npos) << missing.Why_Not();
#ifndef _WIN32
    // Windows locks a file in the folder whatever the folder's filesystem.
    const TFolder_Lock failed(dir.Path(), Failing);
    EXPECT_FALSE(failed.Held());
    EXPECT_EQ(failed.Why_Not(), dir.Path() + ": " + std::strerror(EIO));
#endif
    EXPECT_TRUE(TFolder_Lock(dir.Path()).Why_Not().empty());
}
