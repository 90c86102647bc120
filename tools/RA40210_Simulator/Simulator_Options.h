// Everything the simulator is told on its command line.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

// Everything the simulator is told on its command line.
struct TSimulator_Options {
    uint32_t Address = 0;        // the loopback address it binds (127.0.0.2 and up)
    std::string Memory_Dir;      // where the device's memory persists
    uint16_t App_Port = 5000, Boot_Port = 2008, Boot_Port_Sec = 2007;
    std::string Protection;      // the code that unlocks writing
    std::string Firmware_Version = "1.000";
    bool Start_In_Boot = false;
    int Boot_Delay_Ms = 200;     // the time a restart takes
    // Faults
    int Loss_Percent = 0;
    uint32_t Seed = 1;
    std::string Loss_Pattern;    // 'x' drops, '.' passes; replaces Loss_Percent when set
    int Delay_Ms = 0;
    int Stop_After_Blocks = 0;      // 0: never
    int Break_After_Blocks = 0;     // 0: never; the write ends there, the device goes on answering
    bool Drop_Last_Ack = false;     // the last block of a write is taken, its ACK never goes out
    int Restart_After_Blocks = 0;   // 0: never
    int Break_Read_After_Blocks = 0;  // 0: never
    std::optional<uint32_t> Wrong_Read_Back_Byte;
    bool Refuse_Protection = false;
    bool Mute_Boot_Port = false;    // only the second boot port answers
    int Refuse_Set = 0;             // a DCP Set is answered with this block error (0: taken)
    // The converter search: the Ethernet interface whose raw frames it answers (none: it does not answer)
    std::string Dcp_Interface;
};

extern const char* Simulator_Help;

// Serve when the options are complete, Help after --help; else the message for standard error.
enum class TSimulator_Run { Serve, Help };
TResult<TSimulator_Run> Read_Simulator_Options(const std::vector<std::string>& args, TSimulator_Options& options);
