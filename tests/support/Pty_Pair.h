// Two linked ptys made by socat for the serial tests: the test writes at one end, paced to a baud rate, and
// the code under test reads the other as a serial port. Linux only.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "support/Child_Process.h"
#include "support/Test_Temp_Dir.h"

// Waits until process pid holds path (a device) open; false after timeout_ms.
inline bool Wait_Opened_By(pid_t pid, const std::string& path, int timeout_ms)
{
    char real[PATH_MAX];
    if (!::realpath(path.c_str(), real)) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        std::error_code ec;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
            if (std::filesystem::read_symlink(fd.path(), ec) == real) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class TPty_Pair {
public:
    TPty_Pair()
    {
        socat_ = std::make_unique<TChild_Process>(
            std::vector<std::string>{"/usr/bin/socat", "-d", "-d", "pty,raw,echo=0,link=" + Feeder(),
                                     "pty,raw,echo=0,link=" + Port()},
            dir_ / "socat.log");
        // socat makes both links before it reports the transfer loop as started.
        ready_ = socat_->Started() && socat_->Wait_For_Output("starting data transfer loop", 20000);
        if (ready_) writer_ = ::open(Feeder().c_str(), O_WRONLY | O_NOCTTY);
        ready_ = ready_ && writer_ >= 0;
    }
    ~TPty_Pair()
    {
        if (writer_ >= 0) ::close(writer_);
    }
    TPty_Pair(const TPty_Pair&) = delete;
    TPty_Pair& operator=(const TPty_Pair&) = delete;

    bool Ready() const { return ready_; }
    std::string Port() const { return dir_ / "port"; }
    std::string Feeder() const { return dir_ / "feeder"; }
    std::string Log() const { return socat_->Output(); }

    // Writes bytes one at a time, each after the time it takes at baud (10 bits a character).
    void Write_Paced(const std::string& bytes, int baud = 4800) const
    {
        const auto per_char = std::chrono::microseconds(10'000'000 / baud);
        for (char c : bytes) {
            std::this_thread::sleep_for(per_char);
            [[maybe_unused]] const ssize_t n = ::write(writer_, &c, 1);
        }
    }
    // Waits until the reader of Port() has taken every byte written (false after timeout_ms): then closing the
    // ptys loses nothing.
    bool Wait_Drained(int timeout_ms) const
    {
        const int probe = ::open(Port().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        int quiet = 0;
        while (probe >= 0 && quiet < 3 && std::chrono::steady_clock::now() < end) {
            int unsent = 0, unread = 0;
            ::ioctl(writer_, TIOCOUTQ, &unsent);
            ::ioctl(probe, FIONREAD, &unread);
            quiet = unsent == 0 && unread == 0 ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (probe >= 0) ::close(probe);
        return quiet >= 3;
    }
    // Ends socat: both ptys go, as when an adapter is unplugged.
    void Close()
    {
        if (writer_ >= 0) ::close(writer_);
        writer_ = -1;
        socat_->Signal(SIGTERM);
        socat_->Wait(10000);
    }

private:
    TTemp_Dir dir_;
    std::unique_ptr<TChild_Process> socat_;
    int writer_ = -1;
    bool ready_ = false;
};
