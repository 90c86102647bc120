// A stand-in for the converter on the network: tests, demos and users without hardware update it as
// they would the device.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "RA40210_Simulator/Simulated_Device.h"
#include "platform/Stop_Request.h"

// Reads the options, starts the simulated device and keeps it running until a stop is requested.
// The exit code is 2 for unusable options, 1 when the memory or a service fails, and 0 after help
// or a normal stop. The memory fault is checked before Start, so no port opens on a memory that
// could not be loaded.
int main(int argc, char** argv)
{
    TSimulator_Options options;
    const TResult<TSimulator_Run> run = Read_Simulator_Options(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!run) {
        std::cerr << "RA40210_Simulator: " << run.error() << "\n" << Simulator_Help;
        return 2;
    }
    if (*run == TSimulator_Run::Help) {
        std::cout << Simulator_Help;
        return 0;
    }
    TSimulated_Device device(options);
    if (const std::optional<std::string>& fault = device.Memory_Fault()) {
        std::cerr << "RA40210_Simulator: " << *fault << "\n";
        return 1;
    }
    if (TResult<> started = device.Start(); !started) {
        std::cerr << "RA40210_Simulator: " << started.error() << "\n";
        return 1;
    }
    // Static, so the flag outlives main's locals for whoever still holds the reference.
    static std::atomic<bool> stop_requested{false};
    Watch_Stop_Requests(stop_requested);
    std::cout << "RA40210 simulator listening on " << IPv4_Text(options.Address) << ": application port " << options.App_Port
              << ", boot ports " << options.Boot_Port << " and " << options.Boot_Port_Sec << std::endl;
    while (!stop_requested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Ends and joins the device's threads while its members still exist.
    device.Stop();
    return 0;
}
