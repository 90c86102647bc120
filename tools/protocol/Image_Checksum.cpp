// The CRC-32 by which the boot loader tells which image a region holds.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "protocol/Image_Checksum.h"

#include <array>

namespace {

constexpr uint32_t Polynomial = 0xEDB88320u;  // reflected

// Tables[0] is the byte-wise table; Tables[k] advances a byte that stands k bytes ahead of the end, so that
// eight bytes take one lookup each instead of a chain of eight dependent ones.
using TTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr TTables Make_Tables()
{
    TTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? Polynomial ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (size_t k = 1; k < t.size(); ++k)
        for (uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr TTables Tables = Make_Tables();

// Little-endian words from bytes, whatever the host's order and alignment.
uint32_t Word_At(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

uint32_t Image_Checksum(const uint8_t* bytes, size_t size)
{
    uint32_t c = 0xFFFFFFFFu;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const uint32_t low = Word_At(bytes + i) ^ c, high = Word_At(bytes + i + 4);
        c = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF] ^ Tables[4][low >> 24] ^
            Tables[3][high & 0xFF] ^ Tables[2][(high >> 8) & 0xFF] ^ Tables[1][(high >> 16) & 0xFF] ^ Tables[0][high >> 24];
    }
    for (; i < size; ++i) c = Tables[0][(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

TImage_Summary Summary_Of(const std::vector<uint8_t>& image)
{
    return {static_cast<uint32_t>(image.size()), Image_Checksum(image.data(), image.size())};
}
