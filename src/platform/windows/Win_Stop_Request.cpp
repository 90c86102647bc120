// Ctrl+C, Ctrl+Break and the console's close set the stop flag instead of ending the program.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <windows.h>

#include "platform/Stop_Request.h"

namespace {

std::atomic<bool>* Stop_Flag = nullptr;

// Runs on a thread of the system's; returning TRUE keeps the program from being ended at once.
BOOL WINAPI On_Console_Event(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    Stop_Flag->store(true);
    return TRUE;
}

}  // namespace

void Watch_Stop_Requests(std::atomic<bool>& flag)
{
    Stop_Flag = &flag;
    ::SetConsoleCtrlHandler(On_Console_Event, TRUE);
}
