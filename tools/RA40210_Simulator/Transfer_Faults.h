// The faults a transfer can play, one row each: when it strikes and what it does.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "RA40210_Simulator/Simulator_Options.h"

// Where in a transfer a fault is asked whether it strikes, and the count it is asked with.
enum class TFault_Moment {
    Write_Request,  // before anything is taken (count 0)
    Write_Block,    // after each block received (the blocks so far)
    Write_Taken,    // the image was taken into use, its last ACK not yet sent (count 0)
    Read_Content,   // the image about to be sent (its size)
    Read_Block,     // after each block acknowledged (the blocks so far)
};

enum class TFault_Effect {
    Refuse_Code,     // every protection code is wrong
    Mute_Device,     // the device stops answering altogether
    End_Transfer,    // the transfer ends here without a further packet; the device goes on answering
    Restart_Device,  // the device restarts into its application; the transfer is lost
    Lose_Last_Ack,   // the image is taken, its last ACK never goes out
    Wrong_Byte,      // one byte of what is read goes out inverted
};

struct TTransfer_Fault {
    TFault_Moment Moment;
    TFault_Effect Effect;
    // Whether the fault strikes at this count under these options; the number its log line names.
    std::optional<uint32_t> (*Strikes)(const TSimulator_Options& options, uint32_t count);
    bool Once;        // strikes only the first time it could, for the simulator's whole run
    const char* Log;  // after "fault: ", "#" standing for the number
};

// The faults the options switch on, asked at each moment of a transfer whether one strikes.
class TTransfer_Faults {
public:
    explicit TTransfer_Faults(const TSimulator_Options& options) : options_(options) {}
    // The first fault that strikes now, if any; a fault that strikes once is used up by this.
    const TTransfer_Fault* Striking(TFault_Moment moment, uint32_t count, uint32_t& number);
    // "fault: ..." with the number in its place.
    static std::string Log_Line(const TTransfer_Fault& fault, uint32_t number);

private:
    const TSimulator_Options& options_;
    std::atomic<uint32_t> used_{0};
};
