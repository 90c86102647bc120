// The monitor's rows and their states against the sentence table and the enabled ports.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Monitor_Rows.h"

#include <algorithm>

#include "common/UComon_Text.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Layout.h"

namespace {

constexpr const char* State_Words[] = {"arriving", "missing", "not_configured", "other_port", "not_offered", "port_disabled"};

bool Offered(int number) { return number >= 1 && NMEA0183_Sentences()[number - 1].Supported; }

bool Expected_On(const TConfigured_Sentence& c, int channel) { return channel < 0 || c.Channel == channel; }

// What a configured sentence is on the line: offered, its port enabled, and then whether it arrives.
TRow_State Configured_State(const TMonitor_Config& config, int number, int channel, const TSentence_Stats* seen,
                            uint64_t now_ms)
{
    if (!Offered(number)) return TRow_State::Not_Offered;
    const bool enabled = std::any_of(config.Sentences.begin(), config.Sentences.end(), [&](const TConfigured_Sentence& c) {
        return c.Number == number && Expected_On(c, channel) && c.Channel >= 0 && (config.Port_Bits & (1 << c.Channel));
    });
    if (!enabled) return TRow_State::Port_Disabled;
    const bool recent = seen && seen->Count > 0 && now_ms - seen->Last_Ms < Missing_After_Ms;
    return recent ? TRow_State::Arriving : TRow_State::Missing;
}

}  // namespace

int Port_Code(const std::string& name)
{
    for (size_t k = 0; k < Port_Names.size(); ++k)
        if (name == Port_Names[k]) return static_cast<int>(k);
    return -1;
}

const char* Row_State_Word(TRow_State state) { return State_Words[static_cast<int>(state)]; }

TMonitor_Config Read_Monitor_Config(const TProject_Files& files)
{
    TMonitor_Config config;
    config.Has_ParGen = files.ParGen_Load.status == TXml_Load::Ok;
    config.Port_Bits = Image_Port_Bits(files);
    const TAccess_File access = Read_Access_File(files, SIZE_MAX);
    for (size_t i = 0; i < access.Rows.size(); ++i) {
        const TAccess_Row& row = access.Rows[i];
        const int number = Find_Sentence(Upper_Ascii(Trim_View(row.Sentence)));
        if (row.Has_Enable && row.Enable == "Y" && number >= 1)
            config.Sentences.push_back({static_cast<int>(i), number, Channel_Code(row.Serial_Channel, All_Port_Bits)});
    }
    return config;
}

std::vector<TMonitor_Row> Monitor_Rows(const TMonitor_Config& config, const TLine_Statistics& stats, int channel,
                                       uint64_t now_ms)
{
    const auto expected = [&](int number) {
        return std::any_of(config.Sentences.begin(), config.Sentences.end(),
                           [&](const TConfigured_Sentence& c) { return c.Number == number && Expected_On(c, channel); });
    };
    const auto elsewhere = [&](int number) {
        return std::any_of(config.Sentences.begin(), config.Sentences.end(),
                           [&](const TConfigured_Sentence& c) { return c.Number == number; });
    };
    std::vector<TMonitor_Row> rows;
    for (const TSentence_Stats& s : stats.Sentences()) {
        TMonitor_Row row{s.Talker, s.Sentence, s.Number, TRow_State::Not_Configured, &s};
        if (s.Number >= 1 && expected(s.Number)) row.State = Configured_State(config, s.Number, channel, &s, now_ms);
        else if (s.Number >= 1 && elsewhere(s.Number)) row.State = TRow_State::Other_Port;
        else if (!Offered(s.Number)) row.State = TRow_State::Not_Offered;
        rows.push_back(std::move(row));
    }
    for (const TConfigured_Sentence& c : config.Sentences) {
        const bool shown = std::any_of(rows.begin(), rows.end(), [&](const TMonitor_Row& r) { return r.Number == c.Number; });
        if (Expected_On(c, channel) && !shown)
            rows.push_back({"", NMEA0183_Sentences()[c.Number - 1].Sentence, c.Number,
                            Configured_State(config, c.Number, channel, nullptr, now_ms), nullptr});
    }
    std::sort(rows.begin(), rows.end(), [](const TMonitor_Row& a, const TMonitor_Row& b) {
        return a.Sentence != b.Sentence ? a.Sentence < b.Sentence : a.Talker < b.Talker;
    });
    return rows;
}

bool Monitor_Passes(const std::vector<TMonitor_Row>& rows)
{
    return std::none_of(rows.begin(), rows.end(), [](const TMonitor_Row& r) {
        return r.State == TRow_State::Missing || (r.Stats && r.Stats->Checksum_Errors > 0);
    });
}
