// The parent's end as a stop request: a system wait on the parent's process handle sets the flag.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <windows.h>

#include <tlhelp32.h>

#include "platform/Parent_End.h"

namespace {

std::atomic<bool>* Stop_Flag = nullptr;

VOID CALLBACK On_Parent_End(PVOID, BOOLEAN) { Stop_Flag->store(true); }

DWORD Parent_Id()
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    DWORD parent = 0;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !parent; more = ::Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == ::GetCurrentProcessId()) parent = entry.th32ParentProcessID;
    ::CloseHandle(snapshot);
    return parent;
}

// A process id is reused once its process has ended: a "parent" started after us is another program.
bool Started_Before_Us(HANDLE process)
{
    FILETIME created{}, own_created{}, unused1{}, unused2{}, unused3{};
    if (!::GetProcessTimes(process, &created, &unused1, &unused2, &unused3)) return true;
    if (!::GetProcessTimes(::GetCurrentProcess(), &own_created, &unused1, &unused2, &unused3)) return true;
    return ::CompareFileTime(&created, &own_created) <= 0;
}

}  // namespace

void Watch_Parent_End(std::atomic<bool>& flag)
{
    Stop_Flag = &flag;
    const DWORD id = Parent_Id();
    if (!id) return;
    HANDLE parent = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!parent) {
        // Gone already; a parent we may not open (another user's) is left alone.
        if (::GetLastError() == ERROR_INVALID_PARAMETER) flag.store(true);
        return;
    }
    if (!Started_Before_Us(parent)) {
        ::CloseHandle(parent);
        flag.store(true);
        return;
    }
    // The handle and the wait live as long as the program.
    HANDLE wait = nullptr;
    if (!::RegisterWaitForSingleObject(&wait, parent, On_Parent_End, nullptr, INFINITE, WT_EXECUTEONLYONCE)) ::CloseHandle(parent);
}
