// The parent's death as a stop request: the kernel sends SIGTERM when the parent ends.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/Parent_End.h"

void Watch_Parent_End(std::atomic<bool>& flag)
{
    const pid_t parent = getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have ended before the request was in place.
    if (getppid() != parent) flag.store(true);
}
