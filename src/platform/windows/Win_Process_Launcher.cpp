// Starting programs on Windows: the shell's default action, exit codes, WM_CLOSE and named events.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include <shellapi.h>

#include "platform/Process_Launcher.h"
#include "platform/Sleep_Wait_Event.h"

namespace {

class TWin_Process final : public IRunning_Process {
public:
    explicit TWin_Process(HANDLE process) : process_(process) {}

    // The exit code reads STILL_ACTIVE (259) while the program runs; a program that ended with that very
    // code is told apart by its handle, which is signalled once it has ended.
    bool Has_Exited() override
    {
        if (exit_code_) return true;
        DWORD code = 0;
        const bool queried = ::GetExitCodeProcess(process_.Get(), &code);
        if (!(queried && code != STILL_ACTIVE) && ::WaitForSingleObject(process_.Get(), 0) != WAIT_OBJECT_0) return false;
        exit_code_ = queried ? static_cast<int>(code) : -1;
        return true;
    }

    std::optional<int> Exit_Code() const override { return exit_code_; }

    // WM_CLOSE to each top-level window of the process, as its close box would send.
    void Request_Stop() override
    {
        if (exit_code_) return;
        DWORD id = ::GetProcessId(process_.Get());
        ::EnumWindows(
            [](HWND window, LPARAM target) -> BOOL {
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                if (owner == static_cast<DWORD>(target)) ::PostMessageW(window, WM_CLOSE, 0, 0);
                return TRUE;
            },
            static_cast<LPARAM>(id));
    }

private:
    TWin_Handle process_;
    std::optional<int> exit_code_;
};

class TWin_Named_Event final : public IWait_Event {
public:
    explicit TWin_Named_Event(HANDLE event) : event_(event) {}
    void Wait(int wait_ms) override { ::WaitForSingleObject(event_.Get(), wait_ms > 0 ? static_cast<DWORD>(wait_ms) : 0); }

private:
    TWin_Handle event_;
};

class TWin_Process_Launcher final : public IProcess_Launcher {
public:
    // The shell's default action for the file, no working folder, keeping the new process's handle. No
    // message box of the shell's own comes up when the file cannot be started.
    std::unique_ptr<IRunning_Process> Start(const std::string& program, const std::string& arguments, bool show) override
    {
        // An empty file name would open the current folder in the file manager.
        if (program.empty()) return nullptr;
        const std::wstring file = Wide(program);
        const std::wstring parameters = Wide(arguments);
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        info.lpFile = file.c_str();
        info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
        info.nShow = show ? SW_SHOWNORMAL : SW_HIDE;
        if (!::ShellExecuteExW(&info)) return nullptr;
        // A document handed to a program that was already running gives no process to wait for.
        if (!info.hProcess) return nullptr;
        return std::make_unique<TWin_Process>(info.hProcess);
    }

    std::unique_ptr<IWait_Event> Create_Event(const std::string& name) override
    {
        const HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, Wide(name).c_str());
        if (!event) return std::make_unique<TSleep_Wait_Event>();
        return std::make_unique<TWin_Named_Event>(event);
    }
};

}  // namespace

std::unique_ptr<IProcess_Launcher> Create_Process_Launcher() { return std::make_unique<TWin_Process_Launcher>(); }
