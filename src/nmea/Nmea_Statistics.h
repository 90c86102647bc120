// What arrived on one line: per sentence the counts, rate, intervals and last raw lines; the lines that are none.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nmea/Nmea_Framer.h"

// One line as it came, kept for the user to read.
struct TRaw_Line {
    uint64_t Time_Ms = 0;
    TLine_Kind Kind = TLine_Kind::Sentence;
    std::string Text;
};

// The last few lines, oldest first when read through Lines(); their texts keep their room.
class TRecent_Lines {
public:
    static constexpr size_t Kept = 8;
    void Add(const TNmea_Line& line);
    std::vector<TRaw_Line> Lines() const;
    bool Empty() const { return added_ == 0; }
    const TRaw_Line& Last() const { return ring_[(added_ - 1) % Kept]; }

private:
    std::array<TRaw_Line, Kept> ring_;
    uint64_t added_ = 0;
};

// One talker and sentence seen on a line.
struct TSentence_Stats {
    std::string Talker;
    std::string Sentence;
    int Number = -1;                // in the catalogue, -1 when it is not there
    uint64_t Count = 0;             // lines with a sound checksum
    uint64_t Checksum_Errors = 0;
    uint64_t Malformed = 0;         // lines of this sentence with another fault: no checksum, cut, too long, no CR LF
    uint64_t First_Ms = 0, Last_Ms = 0;  // of the sound lines
    uint64_t Last_Interval_Ms = 0;  // between the last two sound lines, 0 before the second
    std::string Last_Fields;        // the fields of the last sound line, for what the PLC will see
    TRecent_Lines Recent;           // every line of this sentence, faults included

    // Sound lines a second over the time they were seen; 0 before the second.
    double Rate() const;
};

// The statistics of one line, fed by its framer.
class TLine_Statistics final : public INmea_Line_Sink {
public:
    void Line(const TNmea_Line& line) override;
    const std::vector<TSentence_Stats>& Sentences() const { return sentences_; }
    uint64_t Malformed() const { return malformed_; }  // lines that are no sentence at all
    const TRecent_Lines& Recent_Malformed() const { return recent_malformed_; }
    const TSentence_Stats* Find(std::string_view talker, std::string_view sentence) const;

private:
    TSentence_Stats& Row_Of(const TNmea_Line& line);

    std::vector<TSentence_Stats> sentences_;
    uint64_t malformed_ = 0;
    TRecent_Lines recent_malformed_;
};
