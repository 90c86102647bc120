// Starting programs on POSIX systems: spawn, reaping, the stop request and a sleeping wait.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "platform/Process_Launcher.h"
#include "platform/Sleep_Wait_Event.h"

extern char** environ;

namespace {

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

class TPosix_Process_Launcher final : public IProcess_Launcher {
public:
    // The program is executed directly, never through a shell, so no text is interpreted as a command;
    // a non-empty argument text reaches the program as one argument. Windows have no show flag here.
    std::unique_ptr<IRunning_Process> Start(const std::string& program, const std::string& arguments, bool /*show*/) override
    {
        if (program.empty()) return nullptr;
        std::string argv0 = program;
        std::string argv1 = arguments;
        std::vector<char*> argv{argv0.data()};
        if (!argv1.empty()) argv.push_back(argv1.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return nullptr;
        return std::make_unique<TPosix_Process>(pid);
    }

    // POSIX has no named events; the wait sleeps.
    std::unique_ptr<IWait_Event> Create_Event(const std::string& /*name*/) override { return std::make_unique<TSleep_Wait_Event>(); }
};

}  // namespace

std::unique_ptr<IProcess_Launcher> Create_Process_Launcher() { return std::make_unique<TPosix_Process_Launcher>(); }
