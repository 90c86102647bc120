// The folder lock on Windows: LockFileEx on a hidden ".ro40210.lock" file in the folder.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include "platform/Folder_Lock.h"
#include "platform/Path_Text.h"

namespace {

HANDLE As_Handle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

}  // namespace

TFolder_Lock::TFolder_Lock(const std::string& folder, TFolder_Flock)
{
    // The lock file stays: removing it would let two writers lock two different files of one name.
    const std::string dir = folder.empty() ? "." : folder;
    const std::filesystem::path file = Path_Of_Utf8(dir) / Path_Of_Utf8(Folder_Lock_File);
    const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why_not_ = Utf8_Of_Path(file) + ": " + System_Message(::GetLastError());
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    OVERLAPPED at{};
    held_ = ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
    if (!held_) why_not_ = Utf8_Of_Path(file) + ": " + System_Message(::GetLastError());
}

TFolder_Lock::~TFolder_Lock()
{
    if (handle_ == -1) return;
    OVERLAPPED at{};
    if (held_) ::UnlockFileEx(As_Handle(handle_), 0, 1, 0, &at);
    ::CloseHandle(As_Handle(handle_));
}
