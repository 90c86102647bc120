#pragma once
// The pieces both packet kinds are made of: big-endian 16-bit numbers and NUL-terminated texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

inline void Put_String(std::vector<uint8_t>& out, const std::string& s)
{
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

inline uint16_t Get_U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t Get_U32(const uint8_t* p) { return static_cast<uint32_t>(Get_U16(p)) << 16 | Get_U16(p + 2); }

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
