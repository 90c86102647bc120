// Numbers in network byte order, as every wire format here carries them.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <vector>

inline void Put_U16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

inline void Put_U32(std::vector<uint8_t>& out, uint32_t v)
{
    Put_U16(out, static_cast<uint16_t>(v >> 16));
    Put_U16(out, static_cast<uint16_t>(v));
}

// Writes v over the two bytes at p.
inline void Set_U16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

inline uint16_t Get_U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

inline uint32_t Get_U32(const uint8_t* p) { return static_cast<uint32_t>(Get_U16(p)) << 16 | Get_U16(p + 2); }
