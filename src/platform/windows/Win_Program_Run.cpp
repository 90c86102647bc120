// Runs a program on Windows with quoted arguments and output in files, and waits for its exit code.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include "platform/Program_Run.h"
#include "platform/windows/Win_Command_Line.h"
#include "platform/windows/Win_Running_Process.h"

namespace {

HANDLE Inheritable_File(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with its output in the files; its process handle, or nullptr.
HANDLE Create_Program(const std::string& program, const std::vector<std::string>& arguments, const std::string& out_file,
                      const std::string& err_file)
{
    const std::wstring application = Wide(program);
    std::wstring command_line = Quoted_Argument(application);
    for (const std::string& a : arguments) command_line += L" " + Quoted_Argument(Wide(a));
    TWin_Handle in(Inheritable_File("NUL", GENERIC_READ, OPEN_EXISTING));
    TWin_Handle out(Inheritable_File(out_file, GENERIC_WRITE, CREATE_ALWAYS));
    TWin_Handle err(Inheritable_File(err_file, GENERIC_WRITE, CREATE_ALWAYS));
    if (!out || !err) return nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Get();
    startup.hStdOutput = out.Get();
    startup.hStdError = err.Get();
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process))
        return nullptr;
    ::CloseHandle(process.hThread);
    return process.hProcess;
}

}  // namespace

int Run_Program(const std::string& program, const std::vector<std::string>& arguments, const std::string& out_file,
                const std::string& err_file)
{
    const HANDLE started = Create_Program(program, arguments, out_file, err_file);
    if (!started) return -1;
    TWin_Handle process(started);
    ::WaitForSingleObject(process.Get(), INFINITE);
    DWORD code = 0;
    return ::GetExitCodeProcess(process.Get(), &code) ? static_cast<int>(code) : -1;
}

std::unique_ptr<IRunning_Process> Start_Program_Run(const std::string& program, const std::vector<std::string>& arguments,
                                                    const std::string& out_file, const std::string& err_file)
{
    const HANDLE started = Create_Program(program, arguments, out_file, err_file);
    if (!started) return nullptr;
    return std::make_unique<TWin_Process>(started);
}
