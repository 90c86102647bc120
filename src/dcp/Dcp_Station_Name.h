#pragma once
#include <optional>
#include <string>

// Why a device may not take this name of station under the PROFINET rules (at most 240 characters, labels of
// 1 to 63 of a-z, 0-9 and "-" joined by ".", none starting or ending with "-", not a port name, not an
// IPv4 address); nullopt when it may.
std::optional<std::string> Station_Name_Fault(const std::string& name);
