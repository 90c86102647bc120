// Tests of the write under a folder's lock: a lock that cannot be taken writes nothing and says so.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/UComon_Locked_Write.h"
#include "language/Lang_Test_Support.h"
#include "support/Test_Temp_Dir.h"

TEST(Locked_Write, WritesOnlyUnderTheLockAndTellsWhyNot)
{
    TTemp_Dir dir;
    int writes = 0;
    const auto write = [&] {
        ++writes;
        return TXml_Written{};
    };
    EXPECT_TRUE(Write_Locked(dir.Path(), write));
    EXPECT_EQ(writes, 1);
#ifndef _WIN32
    // Windows locks a file in the folder whatever the folder's filesystem.
    const TXml_Written refused = Write_Locked(dir.Path(), write, [](int, int) {
        errno = EIO;
        return -1;
    });
    ASSERT_FALSE(refused);
    EXPECT_EQ(writes, 1) << "nothing is written without the lock";
    EXPECT_EQ(Write_Failure_Text(lang_test::Builtin(), refused.error()),
              "The configuration cannot be locked, so nothing was saved: " + dir.Path() + ": " + std::strerror(EIO));
#endif
}
