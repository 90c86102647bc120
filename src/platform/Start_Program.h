// Starting a program and waiting for its end or a time limit, with its exit code and a stop request.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Process_Launcher.h"

// Starts NomeSW with the argument text Parameter, shown when tipo is 0 and hidden otherwise, and returns
// when it has ended or after 150000 ms, leaving it running then. A failed start returns at once.
// Each pass lets pump run once without waiting, then sleeps 10 ms on the launcher's named event
// "HandleCed"; give it a pump that does not process user input when the interface must stay still while the
// program runs.
void Start_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                   const std::string& Parameter, uint8_t tipo, const std::function<bool()>& stop_wanted = nullptr);
// The same wait, with the program's exit code when it ended within it. Each pass that stop_wanted (when
// given) answers true asks the program to end (IRunning_Process::Request_Stop), and the wait goes on.
std::optional<int> Run_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                               const std::string& Parameter, uint8_t tipo, const std::function<bool()>& stop_wanted = nullptr);

