// Programs that a test starts beside itself (the simulator, the update tool, Debian's TFTP programs),
// with their output in a file. The tests run on Linux only.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/UComon_Files.h"

extern char** environ;

class TChild_Process {
public:
    // Starts argv[0] with its output (both streams) in out_file.
    TChild_Process(const std::vector<std::string>& argv, const std::string& out_file) : out_file_(out_file)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args = argv;
        std::vector<char*> raw;
        for (std::string& a : args) raw.push_back(a.data());
        raw.push_back(nullptr);
        if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TChild_Process()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGTERM);
            Wait(5000);
            if (!ended_) kill(pid_, SIGKILL);
            Wait(5000);
        }
    }
    TChild_Process(const TChild_Process&) = delete;
    TChild_Process& operator=(const TChild_Process&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    void Signal(int signal_number) const { kill(pid_, signal_number); }
    // The exit code once it ended within timeout_ms; -1 while it runs (or when it died of a signal).
    int Wait(int timeout_ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (pid_ > 0 && !ended_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() >= end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ended_ ? exit_ : -1;
    }
    std::string Output() const { return Read_File(out_file_).value_or(""); }
    // Waits until the output holds text; false after timeout_ms.
    bool Wait_For_Output(const std::string& text, int timeout_ms) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (Output().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    std::string out_file_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int exit_ = -1;
};
