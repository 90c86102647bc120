// SIGINT and SIGTERM set the stop flag instead of ending the program.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <signal.h>

#include "platform/Stop_Request.h"

namespace {

std::atomic<bool>* Stop_Flag = nullptr;

void On_Stop_Signal(int) { Stop_Flag->store(true); }

}  // namespace

void Watch_Stop_Requests(std::atomic<bool>& flag)
{
    static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
    Stop_Flag = &flag;
    struct sigaction action {};
    action.sa_handler = On_Stop_Signal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM}) sigaction(s, &action, nullptr);
}
