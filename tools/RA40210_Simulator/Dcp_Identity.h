// What the simulated converter tells a search: its name of station, its address and the build's IDs.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <vector>

#include "RA40210_Simulator/Station_Settings.h"
#include "dcp/Dcp_Device.h"

// What the simulated converter tells the search: the name of station and the address of the configuration
// image it holds (empty and 0.0.0.0 while it holds none) or what a Set gave it, the build's vendor text and IDs.
TDcp_Device Identity_Of_Image(const std::vector<uint8_t>& image, const TStation_Settings& settings);
