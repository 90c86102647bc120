// Starting programs on Windows: CreateProcessW with the caller's standard handles, exit codes, WM_CLOSE and named events.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include <array>
#include <vector>

#include "platform/Process_Launcher.h"
#include "platform/windows/Win_Running_Process.h"
#include "platform/Sleep_Wait_Event.h"
#include "platform/windows/Win_Command_Line.h"

namespace {

class TWin_Named_Event final : public IWait_Event {
public:
    explicit TWin_Named_Event(HANDLE event) : event_(event) {}
    void Wait(int wait_ms) override { ::WaitForSingleObject(event_.Get(), wait_ms > 0 ? static_cast<DWORD>(wait_ms) : 0); }

private:
    TWin_Handle event_;
};

// An inheritable copy of one of this process's standard handles, or none when it has none.
TWin_Handle Inheritable_Standard_Handle(DWORD which)
{
    const HANDLE own = ::GetStdHandle(which);
    if (!own || own == INVALID_HANDLE_VALUE) return {};
    HANDLE copy = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, own, self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) return {};
    return TWin_Handle(copy);
}

// The attribute list that limits what a new process inherits to the handles given (kept alive with it).
class TAttribute_List {
public:
    explicit TAttribute_List(std::vector<HANDLE>& handles)
    {
        if (handles.empty()) return;
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        buffer_.resize(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(buffer_.data());
        if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
        if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.data(), handles.size() * sizeof(HANDLE),
                                         nullptr, nullptr)) {
            ::DeleteProcThreadAttributeList(list);
            return;
        }
        list_ = list;
    }
    TAttribute_List(const TAttribute_List&) = delete;
    TAttribute_List& operator=(const TAttribute_List&) = delete;
    ~TAttribute_List()
    {
        if (list_) ::DeleteProcThreadAttributeList(list_);
    }
    LPPROC_THREAD_ATTRIBUTE_LIST Get() const { return list_; }

private:
    std::vector<char> buffer_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

class TWin_Process_Launcher final : public IProcess_Launcher {
public:
    // The program itself, never the shell, so its report reaches this process's standard output and error
    // as on POSIX systems. Started from a console it shares that console (and its Ctrl+C); started from a
    // windowed program it gets no console window of its own.
    std::unique_ptr<IRunning_Process> Start(const std::string& program, const std::string& arguments, bool show) override
    {
        if (program.empty()) return nullptr;
        const std::wstring application = Wide(program);
        std::wstring command_line = Quoted_Argument(application);
        if (!arguments.empty()) command_line += L" " + Wide(arguments);
        std::array<TWin_Handle, 3> standard{Inheritable_Standard_Handle(STD_INPUT_HANDLE),
                                            Inheritable_Standard_Handle(STD_OUTPUT_HANDLE),
                                            Inheritable_Standard_Handle(STD_ERROR_HANDLE)};
        std::vector<HANDLE> inherited;
        for (const TWin_Handle& h : standard)
            if (h) inherited.push_back(h.Get());
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup.StartupInfo;
        startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
        startup.StartupInfo.wShowWindow = show ? SW_SHOWNORMAL : SW_HIDE;
        // Only the standard handles are handed on, not every inheritable handle (sockets) of this process.
        TAttribute_List attributes(inherited);
        if (!inherited.empty()) {
            startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
            startup.StartupInfo.hStdInput = standard[0].Get();
            startup.StartupInfo.hStdOutput = standard[1].Get();
            startup.StartupInfo.hStdError = standard[2].Get();
            startup.lpAttributeList = attributes.Get();
            if (!startup.lpAttributeList) return nullptr;
            startup.StartupInfo.cb = sizeof startup;
        }
        DWORD flags = startup.lpAttributeList ? EXTENDED_STARTUPINFO_PRESENT : 0;
        if (!::GetConsoleWindow()) flags |= CREATE_NO_WINDOW;
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, !inherited.empty(), flags, nullptr,
                              nullptr, &startup.StartupInfo, &process))
            return nullptr;
        ::CloseHandle(process.hThread);
        return std::make_unique<TWin_Process>(process.hProcess);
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
