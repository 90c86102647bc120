// The checksum by which the boot loader tells which image a region holds: CRC-32 (IEEE 802.3, as zip and
// Ethernet use it), so the tool can tell its own image from another of the same size.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

uint32_t Image_Checksum(const uint8_t* bytes, size_t size);

// What the Identity reply tells of the image in use in one region.
struct TImage_Summary {
    uint32_t Size = 0;
    uint32_t Checksum = 0;
    bool operator==(const TImage_Summary&) const = default;
};
TImage_Summary Summary_Of(const std::vector<uint8_t>& image);
