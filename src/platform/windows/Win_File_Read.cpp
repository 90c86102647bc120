// Reading a regular file whole on Windows, refusing folders, devices and pipes before reading.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include "platform/File_Read_Parts.h"
#include "platform/Path_Text.h"

namespace {

TFile_Block_Read System_Fault(const std::string& path, DWORD error)
{
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return File_Read_Fault(missing ? TFile_Read::Missing : TFile_Read::Failed, path, System_Message(error));
}

}  // namespace

TFile_Block_Read Read_Regular_File(const std::string& path, std::uint64_t max_size, const TFile_Allocator& allocator)
{
    const std::filesystem::path name = Path_Of_Utf8(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return System_Fault(path, ::GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Not_Regular(path);
    const TWin_Handle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return System_Fault(path, ::GetLastError());
    // A device or a pipe opens too: only a file on a disk is read.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return Not_Regular(path);
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size)) return System_Fault(path, ::GetLastError());
    const auto read = [&](char* buffer, std::size_t room) -> std::int64_t {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer, room > 0x40000000 ? 0x40000000 : static_cast<DWORD>(room), &got, nullptr)) return -1;
        return got;
    };
    return Read_To_End(path, static_cast<std::uint64_t>(size.QuadPart), max_size, allocator, read,
                       [&] { return System_Fault(path, ::GetLastError()); });
}
