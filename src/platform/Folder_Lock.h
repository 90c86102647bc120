// An advisory lock on a folder, held for one read-modify-write of a file in it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <string>

// An advisory lock on a folder, held for one read-modify-write of a file in it: a second holder, in this
// process or another, waits until the first lets go. The same folder is never locked twice at once by one
// caller. Where the system cannot lock the folder nothing is held and the work goes on unguarded.
// POSIX locks the folder itself (flock); Windows a hidden ".ro40210.lock" file in it (LockFileEx).
class TFolder_Lock {
public:
    explicit TFolder_Lock(const std::string& folder);
    ~TFolder_Lock();
    TFolder_Lock(const TFolder_Lock&) = delete;
    TFolder_Lock& operator=(const TFolder_Lock&) = delete;
    bool Held() const { return held_; }

private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
};
