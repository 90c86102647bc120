// Reading a file whole: the block it goes to, the faults, and the read to its end that never takes more than the limit.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <cstdlib>
#include <cstring>

#include "platform/File_Read_Parts.h"

namespace {

constexpr std::size_t Probe_Size = 4096;

TFile_Block_Read Too_Large(const std::string& path, std::uint64_t max_size)
{
    return File_Read_Fault(TFile_Read::Too_Large, path, "larger than " + std::to_string(max_size) + " bytes");
}

TFile_Block_Read Out_Of_Memory(const std::string& path) { return File_Read_Fault(TFile_Read::Failed, path, "not enough memory"); }

}  // namespace

TFile_Block::TFile_Block(TFile_Block&& other) noexcept
    : allocator_(other.allocator_), data_(other.data_), size_(other.size_), capacity_(other.capacity_)
{
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
}

TFile_Block::~TFile_Block()
{
    if (data_) allocator_.Deallocate(data_);
}

bool TFile_Block::Resize(std::size_t size)
{
    if (size > capacity_) {
        // Doubling, so a file that grows while it is read costs no more than one copy of its bytes.
        const std::size_t capacity = size > 2 * capacity_ ? size : 2 * capacity_;
        char* data = static_cast<char*>(allocator_.Allocate(capacity));
        if (!data) return false;
        if (data_) {
            std::memcpy(data, data_, size_);
            allocator_.Deallocate(data_);
        }
        data_ = data;
        capacity_ = capacity;
    }
    size_ = size;
    return true;
}

char* TFile_Block::Release()
{
    char* data = data_;
    data_ = nullptr;
    size_ = capacity_ = 0;
    return data;
}

TFile_Block_Read File_Read_Fault(TFile_Read::TFault fault, const std::string& path, const std::string& reason)
{
    TFile_Block_Read r;
    r.Fault = fault;
    r.Message = path + ": " + reason;
    return r;
}

TFile_Block_Read Not_Regular(const std::string& path) { return File_Read_Fault(TFile_Read::Not_Regular, path, "not a regular file"); }

TFile_Block_Read Read_To_End(const std::string& path, std::uint64_t size, std::uint64_t max_size, const TFile_Allocator& allocator,
                             const std::function<std::int64_t(char* buffer, std::size_t room)>& read,
                             const std::function<TFile_Block_Read()>& failed)
{
    if (size > max_size) return Too_Large(path, max_size);
    TFile_Block_Read r{TFile_Read::None, TFile_Block(allocator), {}};
    TFile_Block& bytes = r.Bytes;
    // Room for a small probe past the size it had: the read that finds no more tells its end, or that it grew
    // meanwhile.
    if (!bytes.Resize(static_cast<std::size_t>(size) + Probe_Size)) return Out_Of_Memory(path);
    std::size_t have = 0;
    for (;;) {
        if (have > max_size) return Too_Large(path, max_size);
        if (have == bytes.Size() && !bytes.Resize(have + Probe_Size)) return Out_Of_Memory(path);
        const std::int64_t got = read(bytes.Data() + have, bytes.Size() - have);
        if (got < 0) return failed();
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    bytes.Resize(have);
    return r;
}

TFile_Read Read_Regular_File(const std::string& path, std::uint64_t max_size)
{
    const TFile_Block_Read block = Read_Regular_File(path, max_size, TFile_Allocator{std::malloc, std::free});
    TFile_Read r;
    r.Fault = block.Fault;
    r.Message = block.Message;
    if (block.Bytes.Data()) r.Bytes.assign(block.Bytes.Data(), block.Bytes.Size());
    return r;
}
