// Tests of the folder lock: read-modify-writes under the lock lose nothing.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/Folder_Lock.h"
#include "support/Test_Temp_Dir.h"

// Two writers that each read a count, add one and write it back, under the folder's lock: none of the
// additions is lost.
TEST(Folder_Lock, ReadModifyWritesUnderTheLockLoseNothing)
{
    TTemp_Dir dir;
    const std::string counter = dir.Write("count.txt", "0");
    const auto add = [&] {
        for (int i = 0; i < 200; ++i) {
            const TFolder_Lock lock(dir.Path());
            const int n = std::stoi(Read_File(counter).value_or("0"));
            ASSERT_TRUE(Write_File_Atomic(counter, std::to_string(n + 1)));
        }
    };
    std::thread first(add), second(add);
    first.join();
    second.join();
    EXPECT_EQ(Read_File(counter), "400");
    EXPECT_TRUE(TFolder_Lock(dir.Path()).Held());
}
