// The pieces both packet kinds are made of: big-endian 16-bit numbers and NUL-terminated texts.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Big_Endian.h"

inline void Put_String(std::vector<uint8_t>& out, const std::string& s)
{
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

// Reads the NUL-terminated texts of a packet in turn.
class TString_Reader {
public:
    TString_Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool At_End() const { return at_ == n_; }
    size_t Position() const { return at_; }
    // The next text; nullopt when no NUL ends it.
    std::optional<std::string> Next()
    {
        for (size_t i = at_; i < n_; ++i)
            if (p_[i] == 0) {
                std::string s(reinterpret_cast<const char*>(p_ + at_), i - at_);
                at_ = i + 1;
                return s;
            }
        return std::nullopt;
    }

private:
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
};
