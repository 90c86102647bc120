// Tests of the file read: only regular files, within the size the caller allows.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/File_Read_Parts.h"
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

namespace {

// An allocator that counts what it hands out and takes back, so a test sees every block freed once.
int Blocks_Out = 0;
void* Counted_Allocate(std::size_t size)
{
    ++Blocks_Out;
    return std::malloc(size);
}
void Counted_Deallocate(void* memory)
{
    --Blocks_Out;
    std::free(memory);
}
const TFile_Allocator Counted{Counted_Allocate, Counted_Deallocate};

}  // namespace

// Into a block the whole file arrives at every size around the probe's, in memory of the caller's allocator,
// which gets every block back; a released block is the caller's.
TEST(File_Read, IntoABlockOfTheCallersMemory)
{
    TTemp_Dir dir;
    for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 70000u}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
        const std::string path = dir.Write("f" + std::to_string(size), bytes);
        {
            const TFile_Block_Read r = Read_Regular_File(path, size, Counted);
            ASSERT_EQ(r.Fault, TFile_Read::None) << size;
            EXPECT_EQ(std::string(r.Bytes.Data(), r.Bytes.Size()), bytes) << size;
            EXPECT_EQ(Read_File(path, size).Bytes, bytes) << size;
        }
        EXPECT_EQ(Blocks_Out, 0) << size;
        TFile_Block_Read r = Read_Regular_File(path, size, Counted);
        char* kept = r.Bytes.Release();
        EXPECT_EQ(r.Bytes.Data(), nullptr);
        if (kept) Counted_Deallocate(kept);
        EXPECT_EQ(Blocks_Out, 0) << size;
    }
    const TFile_Block_Read large = Read_Regular_File(dir.Write("big", std::string(10, 'x')), 9, Counted);
    EXPECT_EQ(large.Fault, TFile_Read::Too_Large);
    EXPECT_EQ(large.Bytes.Data(), nullptr);
}

// A file that grows or shrinks between its size and its reading is taken as read, never past the limit.
TEST(File_Read, AFileThatChangesWhileItIsReadIsTakenAsRead)
{
    const struct {
        std::uint64_t size_at_open;
        std::size_t really;
        std::uint64_t max_size;
        TFile_Read::TFault fault;
    } cases[] = {
        {10, 10, 100, TFile_Read::None},       {10, 4, 100, TFile_Read::None},
        {10, 9000, 10000, TFile_Read::None},   {0, 20000, 100000, TFile_Read::None},
        {10, 9000, 5000, TFile_Read::Too_Large},
    };
    for (const auto& c : cases) {
        std::string source(c.really, '\0');
        for (std::size_t i = 0; i < c.really; ++i) source[i] = static_cast<char>(i * 7);
        std::size_t at = 0;
        // A short read each time, as a pipe or a network file system may give.
        const auto read = [&](char* buffer, std::size_t room) -> std::int64_t {
            const std::size_t n = std::min({room, source.size() - at, std::size_t{1500}});
            std::copy_n(source.data() + at, n, buffer);
            at += n;
            return static_cast<std::int64_t>(n);
        };
        {
            const TFile_Block_Read r = Read_To_End("f", c.size_at_open, c.max_size, Counted, read, [] { return TFile_Block_Read{}; });
            EXPECT_EQ(r.Fault, c.fault) << c.really;
            if (c.fault == TFile_Read::None) {
                EXPECT_EQ(std::string(r.Bytes.Data() ? r.Bytes.Data() : "", r.Bytes.Size()), source) << c.really;
            }
        }
        EXPECT_EQ(Blocks_Out, 0) << c.really;
    }
}
