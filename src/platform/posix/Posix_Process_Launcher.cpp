// Starting programs on POSIX systems: spawn, reaping, the stop request and a sleeping wait.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <spawn.h>
#include <sys/types.h>

#include <vector>

#include "platform/Process_Launcher.h"
#include "platform/posix/Posix_Running_Process.h"
#include "platform/Sleep_Wait_Event.h"

extern char** environ;

namespace {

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
