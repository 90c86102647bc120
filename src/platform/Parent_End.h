// Turns the end of the program that started this one into the stop flag, so that a tool never runs on
// alone after its caller was killed.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>

// Sets flag once the parent process has ended (at once when it has ended already). Linux: the parent's
// death sends SIGTERM, so Watch_Stop_Requests must have been called with the same flag; Windows: a wait
// on the parent's process handle.
void Watch_Parent_End(std::atomic<bool>& flag);
