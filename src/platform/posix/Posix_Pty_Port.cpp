// Pseudo-terminals on POSIX systems: recognised by their device folder, read with poll and read.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/serial/Pty_Port.h"

namespace {

class TPty_Port final : public ISerial_Port {
public:
    TPty_Port(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~TPty_Port() override { ::close(fd_); }

    TSerial_Read Read(char* buffer, size_t capacity, int timeout_ms) override
    {
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout_ms);
        if (ready < 0) return errno == EINTR ? TSerial_Read{} : Ended(errno);
        if (ready == 0) return {};
        const ssize_t n = ::read(fd_, buffer, capacity);
        if (n > 0) return {static_cast<size_t>(n), false, {}};
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return {};
        return Ended(n == 0 ? EIO : errno);
    }

private:
    TSerial_Read Ended(int error) const { return {0, true, name_ + ": reading ended: " + std::strerror(error)}; }

    int fd_;
    std::string name_;
};

}  // namespace

bool Names_Pty(const std::string& name)
{
    char real[PATH_MAX];
    return ::realpath(name.c_str(), real) && std::strncmp(real, "/dev/pts/", 9) == 0;
}

TResult<std::unique_ptr<ISerial_Port>> Open_Pty_Port(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure(name + ": cannot be opened: " + std::strerror(errno));
    return std::unique_ptr<ISerial_Port>(std::make_unique<TPty_Port>(fd, name));
}
