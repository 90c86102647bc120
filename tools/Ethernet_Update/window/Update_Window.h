// The update tool's progress window, in a module of its own loaded only when a window is wanted.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <functional>

#include "Ethernet_Update/Update_Observer.h"

// The progress window lives in a module of its own, loaded only when a window is wanted, so a run
// without one starts without the toolkit.
inline constexpr const char* Update_Window_Module = "Ethernet_Update_Window";
inline constexpr const char* Update_Window_Entry = "Run_In_Update_Window";

// Shows the update's progress in a window of its own: job runs on a worker thread with an observer
// that reaches the window; the window stays, with the result, until the user closes it. Its Cancel, and
// closing it while the job runs, set cancel, which the job looks at; when cancel was set otherwise than
// by its Cancel (closing it, a stop request of the system's), it closes by itself once the job has ended.
using TRun_In_Update_Window = void(int& argc, char** argv, const std::function<void(IUpdate_Observer&)>& job, std::atomic<bool>& cancel);
extern "C" TRun_In_Update_Window Run_In_Update_Window;
