// Starts a program and waits for its end, keeping the user interface alive, up to 150000 ms.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Start_Program.h"

namespace {
constexpr int Wait_Step_Ms = 10;
constexpr uint64_t Max_Wait_Ms = 150000;
constexpr const char* Wait_Event_Name = "HandleCed";
}  // namespace

void Start_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                   const std::string& Parameter, uint8_t tipo, const std::function<bool()>& stop_wanted)
{
    Run_Program(launcher, clock, pump, NomeSW, Parameter, tipo, stop_wanted);
}

std::optional<int> Run_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                               const std::string& Parameter, uint8_t tipo, const std::function<bool()>& stop_wanted)
{
    const std::unique_ptr<IWait_Event> event = launcher.Create_Event(Wait_Event_Name);
    std::unique_ptr<IRunning_Process> process = launcher.Start(NomeSW, Parameter, tipo == 0);
    if (!process) return std::nullopt;
    // The pump itself does not wait; each pass sleeps on the event.
    auto pass = [&] {
        pump.Process_Events(0);
        event->Wait(Wait_Step_Ms);
    };
    const uint64_t start = clock.Now_Ms();
    for (;;) {
        if (process->Has_Exited()) {
            pass();
            return process->Exit_Code();
        }
        if (clock.Now_Ms() - start >= Max_Wait_Ms) return std::nullopt;
        if (stop_wanted && stop_wanted()) process->Request_Stop();
        pass();
    }
}
