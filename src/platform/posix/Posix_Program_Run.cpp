// Runs or starts a program on POSIX systems with its output in files, waiting for its exit code or not.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/Program_Run.h"
#include "platform/posix/Posix_Running_Process.h"

extern char** environ;

namespace {

// The child's process ID, or -1 when it could not be started.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& out_file,
            const std::string& err_file)
{
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

int Run_Program(const std::string& program, const std::vector<std::string>& arguments, const std::string& out_file,
                const std::string& err_file)
{
    const pid_t pid = Spawn(program, arguments, out_file, err_file);
    if (pid < 0) return -1;
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    return r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<IRunning_Process> Start_Program_Run(const std::string& program, const std::vector<std::string>& arguments,
                                                    const std::string& out_file, const std::string& err_file)
{
    const pid_t pid = Spawn(program, arguments, out_file, err_file);
    if (pid < 0) return nullptr;
    return std::make_unique<TPosix_Process>(pid);
}
