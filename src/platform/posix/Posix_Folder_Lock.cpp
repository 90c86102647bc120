// The folder lock on POSIX systems: flock on the folder itself.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Folder_Lock.h"

TFolder_Lock::TFolder_Lock(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    handle_ = fd;
    int r;
    while ((r = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
    held_ = r == 0;
}

TFolder_Lock::~TFolder_Lock()
{
    // Closing the descriptor lets the lock go.
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}
