// What a DCP Set gave the converter, over the name and address of its configuration image: permanent ones kept
// in a file of the memory folder, temporary ones until the simulator's next start.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <mutex>
#include <optional>
#include <string>

#include "RA40210_Simulator/Station_File.h"
#include "dcp/Dcp_Set.h"
#include "platform/Result.h"

class TStation_Settings {
public:
    // Loads the permanent settings from the file, if it is there and reads strictly.
    explicit TStation_Settings(std::string file);
    // Why the file that is there was not taken (it is then left as it is until the next Set).
    const std::optional<std::string>& Load_Fault() const { return load_fault_; }
    // The image's name and address with what was set put over them.
    void Apply(std::string& name, TDcp_Ip_Suite& ip) const;
    // The address a Set gave, if any.
    std::optional<TIPv4> Set_Address() const;
    // The message when the permanent file could not be written.
    TResult<> Take(const TDcp_Assignment& assignment);
    // Factory state: no name, address 0.0.0.0, kept.
    TResult<> Reset();
    // A new configuration image was taken into use: its name and address hold again.
    TResult<> Forget();

private:
    TResult<> Save();

    std::string file_;
    std::optional<std::string> load_fault_;
    mutable std::mutex mutex_;
    TStation_Override permanent_, temporary_;
};
