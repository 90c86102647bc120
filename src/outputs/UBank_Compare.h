// The open configuration's image against what a device holds, field by field.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TBank_Difference {
    std::string Field;
    std::string Configuration, Device;  // each value as inspect shows it
};

// Empty when the images hold the same fields and sentences (the checksum covers the reserved bytes).
std::vector<TBank_Difference> Compare_Bank_Images(const std::vector<uint8_t>& configuration, const std::vector<uint8_t>& device);

// One line per difference: "field: configuration value / device value".
std::string Differences_Text(const std::vector<TBank_Difference>& differences);
std::string Differences_Json(const std::vector<TBank_Difference>& differences);
