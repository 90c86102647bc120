#include "platform/Start_Program.h"

namespace {
constexpr int Wait_Step_Ms = 10;
constexpr uint64_t Max_Wait_Ms = 150000;
}  // namespace

void Start_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                   const std::string& Parameter, uint8_t tipo)
{
    Run_Program(launcher, clock, pump, NomeSW, Parameter, tipo);
}

std::optional<int> Run_Program(IProcess_Launcher& launcher, IClock& clock, IEvent_Pump& pump, const std::string& NomeSW,
                               const std::string& Parameter, uint8_t tipo)
{
    std::unique_ptr<IRunning_Process> process = launcher.Start(NomeSW, Parameter, tipo == 0);
    if (!process) return std::nullopt;
    const uint64_t start = clock.Now_Ms();
    for (;;) {
        if (process->Has_Exited()) {
            pump.Process_Events(Wait_Step_Ms);
            return process->Exit_Code();
        }
        if (clock.Now_Ms() - start >= Max_Wait_Ms) return std::nullopt;
        pump.Process_Events(Wait_Step_Ms);
    }
}
