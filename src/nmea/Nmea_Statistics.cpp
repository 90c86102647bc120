// The statistics of a line: each framed line counted under its sentence, or among the lines that are none.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Statistics.h"

void TRecent_Lines::Add(const TNmea_Line& line)
{
    TRaw_Line& slot = ring_[added_++ % Kept];
    slot.Time_Ms = line.Time_Ms;
    slot.Kind = line.Kind;
    slot.Text.assign(line.Raw);
}

std::vector<TRaw_Line> TRecent_Lines::Lines() const
{
    std::vector<TRaw_Line> lines;
    const uint64_t first = added_ > Kept ? added_ - Kept : 0;
    for (uint64_t i = first; i < added_; ++i) lines.push_back(ring_[i % Kept]);
    return lines;
}

double TSentence_Stats::Rate() const
{
    if (Count < 2 || Last_Ms == First_Ms) return 0;
    return static_cast<double>(Count - 1) * 1000.0 / static_cast<double>(Last_Ms - First_Ms);
}

const TSentence_Stats* TLine_Statistics::Find(std::string_view talker, std::string_view sentence) const
{
    for (const TSentence_Stats& s : sentences_)
        if (s.Sentence == sentence && s.Talker == talker) return &s;
    return nullptr;
}

TSentence_Stats& TLine_Statistics::Row_Of(const TNmea_Line& line)
{
    for (TSentence_Stats& s : sentences_)
        if (s.Sentence == line.Sentence && s.Talker == line.Talker) return s;
    TSentence_Stats& added = sentences_.emplace_back();
    added.Talker = line.Talker;
    added.Sentence = line.Sentence;
    added.Number = line.Number;
    return added;
}

void TLine_Statistics::Line(const TNmea_Line& line)
{
    if (line.Sentence.empty()) {
        ++malformed_;
        recent_malformed_.Add(line);
        return;
    }
    TSentence_Stats* stats = &Row_Of(line);
    stats->Recent.Add(line);
    if (line.Kind == TLine_Kind::Bad_Checksum) {
        ++stats->Checksum_Errors;
        return;
    }
    if (line.Kind != TLine_Kind::Sentence) {
        ++stats->Malformed;
        return;
    }
    if (stats->Count == 0) stats->First_Ms = line.Time_Ms;
    else stats->Last_Interval_Ms = line.Time_Ms - stats->Last_Ms;
    ++stats->Count;
    stats->Last_Ms = line.Time_Ms;
    stats->Last_Fields.assign(line.Fields);
}
