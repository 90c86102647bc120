// Sentences for the monitor's tests: checksums made here, and a sink that keeps every framed line.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "nmea/Nmea_Framer.h"

// "$" + body + "*hh" with the checksum of body, without CR LF.
inline std::string Nmea_Sentence(const std::string& body, char start = '$')
{
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return std::string(1, start) + body + "*" + hex;
}

// line (from Nmea_Sentence) with a checksum that does not hold.
inline std::string Bad_Checksum(std::string line)
{
    line.back() = line.back() == '0' ? '1' : '0';
    return line;
}

// A framed line with its views copied.
struct TKept_Line {
    TLine_Kind Kind;
    uint64_t Time_Ms;
    std::string Raw, Talker, Sentence, Fields;
    int Number;
};

struct TKeeping_Sink final : INmea_Line_Sink {
    std::vector<TKept_Line> Lines;
    void Line(const TNmea_Line& l) override
    {
        Lines.push_back({l.Kind, l.Time_Ms, std::string(l.Raw), std::string(l.Talker), std::string(l.Sentence),
                         std::string(l.Fields), l.Number});
    }
};
