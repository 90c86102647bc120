// The CRC-32 by which the boot loader tells which image a region holds.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Image_Checksum.h"

#include <array>

namespace {

constexpr uint32_t Polynomial = 0xEDB88320u;  // reflected

constexpr std::array<uint32_t, 256> Make_Table()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? Polynomial ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> Table = Make_Table();

}  // namespace

uint32_t Image_Checksum(const uint8_t* bytes, size_t size)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = Table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

TImage_Summary Summary_Of(const std::vector<uint8_t>& image)
{
    return {static_cast<uint32_t>(image.size()), Image_Checksum(image.data(), image.size())};
}
