#pragma once
// What a DCP Set gave the converter, over the name and address of its configuration image: permanent ones kept
// in a file of the memory folder, temporary ones until the simulator's next start.
#include <mutex>
#include <optional>
#include <string>

#include "dcp/Dcp_Set.h"

struct TStation_Override {
    std::optional<std::string> Name;
    std::optional<TDcp_Ip_Suite> Ip;
};

class TStation_Settings {
public:
    // Loads the permanent settings from the file, if it is there.
    explicit TStation_Settings(std::string file);
    // The image's name and address with what was set put over them.
    void Apply(std::string& name, TDcp_Ip_Suite& ip) const;
    // The address a Set gave, if any.
    std::optional<TIPv4> Set_Address() const;
    // The message when the permanent file could not be written.
    std::optional<std::string> Take(const TDcp_Assignment& assignment);
    // Factory state: no name, address 0.0.0.0, kept.
    std::optional<std::string> Reset();
    // A new configuration image was taken into use: its name and address hold again.
    std::optional<std::string> Forget();

private:
    std::optional<std::string> Save();

    std::string file_;
    mutable std::mutex mutex_;
    TStation_Override permanent_, temporary_;
};
