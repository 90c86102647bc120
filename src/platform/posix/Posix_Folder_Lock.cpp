// The folder lock on POSIX systems: flock on the folder itself, else on a lock file opened for writing.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Folder_Lock.h"

namespace {

int Wait_For_Lock(TFolder_Flock lock, int fd)
{
    int r;
    while ((r = lock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
    return r == 0 ? 0 : errno;
}

// NFS turns flock into a byte-range lock, which it grants only on a descriptor open for writing.
bool Refused_On_A_Folder(int err) { return err == EBADF || err == ENOLCK || err == EOPNOTSUPP || err == EINVAL; }

}  // namespace

TFolder_Lock::TFolder_Lock(const std::string& folder, TFolder_Flock folder_flock)
{
    const std::string dir = folder.empty() ? "." : folder;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why_not_ = dir + ": " + std::strerror(errno);
        return;
    }
    int err = Wait_For_Lock(folder_flock ? folder_flock : ::flock, fd);
    if (err != 0 && Refused_On_A_Folder(err)) {
        ::close(fd);
        // The file stays: removing it would let two writers lock two different files of one name.
        const std::string file = dir + "/" + Folder_Lock_File;
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            why_not_ = file + ": " + std::strerror(errno);
            return;
        }
        err = Wait_For_Lock(::flock, fd);
    }
    handle_ = fd;
    held_ = err == 0;
    if (!held_) why_not_ = dir + ": " + std::strerror(err);
}

TFolder_Lock::~TFolder_Lock()
{
    // Closing the descriptor lets the lock go.
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}
