// A started program on POSIX systems: reaping it once it ended, its exit code and the stop request.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>

#include "platform/Process_Launcher.h"

class TPosix_Process final : public IRunning_Process {
public:
    explicit TPosix_Process(pid_t pid) : pid_(pid) {}

    // Reaps the child once it has ended; a child still running at destruction is left to run.
    bool Has_Exited() override
    {
        if (exited_) return true;
        int status = 0;
        pid_t r;
        do r = ::waitpid(pid_, &status, WNOHANG);
        while (r < 0 && errno == EINTR);
        exited_ = r == pid_ || (r < 0 && errno == ECHILD);
        if (r == pid_ && WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
        return exited_;
    }

    std::optional<int> Exit_Code() const override { return exit_code_; }

    void Request_Stop() override
    {
        if (!exited_) ::kill(pid_, SIGTERM);
    }

private:
    pid_t pid_;
    bool exited_ = false;
    std::optional<int> exit_code_;
};
