// Starting programs on Windows: the shell's default action, exit codes, WM_CLOSE and named events.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include <shellapi.h>

#include "platform/Process_Launcher.h"
#include "platform/windows/Win_Running_Process.h"
#include "platform/Sleep_Wait_Event.h"

namespace {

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
