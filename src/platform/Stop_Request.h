// Turns the system's requests that the program end into a flag the program watches.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>

// The system's requests that the program end (SIGINT and SIGTERM; on Windows Ctrl+C, Ctrl+Break and the
// console's close) set flag instead, so the program can finish what it must and end by itself. The flag
// lives as long as the program.
void Watch_Stop_Requests(std::atomic<bool>& flag);
