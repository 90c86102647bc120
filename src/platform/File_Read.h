// Reading a regular file whole, up to a size limit: its bytes, or why there are none.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What reading a file whole gave: its bytes, or why there are none.
struct TFile_Read {
    enum TFault { None, Missing, Not_Regular, Too_Large, Failed } Fault = None;
    std::string Bytes;
    std::string Message;  // unless None: the path and the reason
};

// Where a file's bytes are read to: memory from Allocate, given back with Deallocate, so a parser that frees
// with the same function may take the bytes over and work in them.
struct TFile_Allocator {
    void* (*Allocate)(std::size_t size) = nullptr;
    void (*Deallocate)(void* memory) = nullptr;
};

// A file's bytes in memory of an allocator; nothing is written there before the read fills it.
class TFile_Block {
public:
    TFile_Block() = default;
    explicit TFile_Block(const TFile_Allocator& allocator) : allocator_(allocator) {}
    TFile_Block(TFile_Block&& other) noexcept;
    TFile_Block& operator=(TFile_Block&&) = delete;
    ~TFile_Block();

    char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Holds size bytes, the first ones kept; false when the allocator gives no memory.
    bool Resize(std::size_t size);
    // The memory goes to the caller, who gives it back with the allocator's Deallocate; null when empty.
    char* Release();

private:
    TFile_Allocator allocator_;
    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

// What reading a file whole into a block gave.
struct TFile_Block_Read {
    TFile_Read::TFault Fault = TFile_Read::None;
    TFile_Block Bytes;
    std::string Message;  // unless None: the path and the reason
};

// Reads the regular file at path when it holds at most max_size bytes. A folder, device, FIFO or socket is
// refused before anything is read from it, so nothing waits on a writer or reads without end.
TFile_Read Read_Regular_File(const std::string& path, std::uint64_t max_size);
// The same into memory of allocator.
TFile_Block_Read Read_Regular_File(const std::string& path, std::uint64_t max_size, const TFile_Allocator& allocator);
