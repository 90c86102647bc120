#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Process_Launcher.h"

// Starts NomeSW with the argument text Parameter, shown when tipo is 0 and hidden otherwise, and returns
// when it has ended or after 150000 ms, leaving it running then. A failed start returns at once.
// Each pass waits 10 ms through pump; give it a pump that does not process window events when the
// interface must stay still while the program runs.
void Start_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                   const std::string& Parameter, uint8_t tipo);
// The same wait, with the program's exit code when it ended within it.
std::optional<int> Run_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                               const std::string& Parameter, uint8_t tipo);

