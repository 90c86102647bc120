// Reading a regular file whole on POSIX systems, refusing FIFOs, devices and folders before reading.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/File_Read_Parts.h"

namespace {

TFile_Block_Read System_Fault(const std::string& path, int err)
{
    const bool missing = err == ENOENT || err == ENOTDIR;
    return File_Read_Fault(missing ? TFile_Read::Missing : TFile_Read::Failed, path, std::strerror(err));
}

}  // namespace

TFile_Block_Read Read_Regular_File(const std::string& path, std::uint64_t max_size, const TFile_Allocator& allocator)
{
    // Not blocking: opening a FIFO would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return System_Fault(path, errno);
    struct TCloser {
        int fd;
        ~TCloser() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) return System_Fault(path, errno);
    if (!S_ISREG(st.st_mode)) return Not_Regular(path);
    int err = 0;
    const auto read = [&](char* buffer, std::size_t room) -> std::int64_t {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, room);
            if (n >= 0 || errno != EINTR) {
                err = errno;
                return n;
            }
        }
    };
    return Read_To_End(path, static_cast<std::uint64_t>(st.st_size), max_size, allocator, read, [&] { return System_Fault(path, err); });
}
