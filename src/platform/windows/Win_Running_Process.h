// A started program on Windows: its exit code once it ended and the stop request to its windows.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>

#include "platform/Process_Launcher.h"
#include "platform/windows/Win_Text.h"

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
