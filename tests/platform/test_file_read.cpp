// Tests of the file read: only regular files, within the size the caller allows.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "support/Test_Temp_Dir.h"

// A read says which limit it hit: only regular files, and no more than the caller allows.
TEST(File_Read, TakesOnlyARegularFileWithinTheSizeGiven)
{
    TTemp_Dir dir;
    dir.Write("ten.bin", std::string(10, 'x'));
    ASSERT_TRUE(Create_Dir(dir / "folder"));
    const struct {
        std::string path;
        uint64_t max_size;
        TFile_Read::TFault fault;
        const char* reason;
    } cases[] = {
        {dir / "ten.bin", 10, TFile_Read::None, ""},
        {dir / "ten.bin", 9, TFile_Read::Too_Large, "larger than 9 bytes"},
        {dir / "folder", 1000, TFile_Read::Not_Regular, "not a regular file"},
        {dir / "missing.bin", 1000, TFile_Read::Missing, nullptr},
    };
    for (const auto& c : cases) {
        const TFile_Read r = Read_File(c.path, c.max_size);
        EXPECT_EQ(r.Fault, c.fault) << c.path;
        EXPECT_EQ(r.Bytes, c.fault == TFile_Read::None ? std::string(10, 'x') : "") << c.path;
        if (c.fault == TFile_Read::None) continue;
        EXPECT_EQ(r.Message.rfind(c.path + ": ", 0), 0u) << r.Message;
        if (c.reason) {
            EXPECT_EQ(r.Message, c.path + ": " + c.reason);
        }
    }
}
