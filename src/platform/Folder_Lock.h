// An advisory lock on a folder, held for one read-modify-write of a file in it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <string>

// How a folder's own descriptor is locked where the system locks folders (POSIX: flock's signature). A test
// passes one that fails as NFS does, which refuses an exclusive lock on a descriptor not open for writing.
using TFolder_Flock = int (*)(int fd, int operation);

// An advisory lock on a folder, held for one read-modify-write of a file in it: a second holder, in this
// process or another, waits until the first lets go. The same folder is never locked twice at once by one
// caller. Where the lock cannot be taken nothing is held, and Why_Not tells the folder and the system's
// reason: the caller writes nothing then.
// POSIX locks the folder itself (flock), or, where the folder's filesystem refuses that (NFS), a hidden
// ".ro40210.lock" file in it opened for writing; Windows always that file (LockFileEx).
class TFolder_Lock {
public:
    explicit TFolder_Lock(const std::string& folder, TFolder_Flock folder_flock = nullptr);
    ~TFolder_Lock();
    TFolder_Lock(const TFolder_Lock&) = delete;
    TFolder_Lock& operator=(const TFolder_Lock&) = delete;
    bool Held() const { return held_; }
    const std::string& Why_Not() const { return why_not_; }

private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
    std::string why_not_;
};

// The lock file's name, where the folder itself cannot be locked.
inline constexpr const char* Folder_Lock_File = ".ro40210.lock";
