// One line under watch: its bytes framed into statistics and, while recording, into a log; a log played into it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "nmea/Nmea_Log.h"
#include "nmea/Nmea_Monitor_Rows.h"
#include "nmea/Nmea_Statistics.h"

class TLine_Monitor final : public INmea_Line_Sink {
public:
    // channel: 0..2 for a converter's port, -1 for a line held against every port.
    TLine_Monitor(std::string name, int channel) : name_(std::move(name)), channel_(channel) {}
    TLine_Monitor(const TLine_Monitor&) = delete;
    TLine_Monitor& operator=(const TLine_Monitor&) = delete;

    void Feed(std::string_view bytes, uint64_t now_ms) { framer_.Feed(bytes, now_ms); }
    // The line ended (or is opened again): a line begun is cut.
    void Finish(uint64_t now_ms) { framer_.Finish(now_ms); }
    void Line(const TNmea_Line& line) override;

    void Start_Recording(std::unique_ptr<TLog_Recorder> recorder) { recorder_ = std::move(recorder); }
    bool Recording() const { return recorder_ != nullptr; }
    // Puts the log in place; nothing to do when none is being recorded.
    TResult<> Stop_Recording();

    const std::string& Name() const { return name_; }
    int Channel() const { return channel_; }
    // A played log names its port only once its comments are read.
    void Set_Channel(int channel) { channel_ = channel; }
    const TLine_Statistics& Statistics() const { return stats_; }
    std::vector<TMonitor_Row> Rows(const TMonitor_Config& config, uint64_t now_ms) const
    {
        return Monitor_Rows(config, stats_, channel_, now_ms);
    }

private:
    std::string name_;
    int channel_;
    TLine_Statistics stats_;
    TNmea_Framer framer_{*this};
    std::unique_ptr<TLog_Recorder> recorder_;
};

// A log played into a line: at its recorded pace against a clock, or as fast as the reader asks.
class TLog_Playback {
public:
    TLog_Playback(std::unique_ptr<TLog_Player> player, bool realtime, uint64_t start_ms)
        : player_(std::move(player)), realtime_(realtime), start_ms_(start_ms)
    {
    }
    // Feeds the lines due by now_ms (all of them when not at the recorded pace), at most max_lines; each
    // line carries the log's own time. False once the log has ended, and the line is then finished.
    bool Advance(TLine_Monitor& line, uint64_t now_ms, size_t max_lines);
    // The clock time the next line is due, meaningful while Advance returns true.
    uint64_t Next_Due_Ms() const { return start_ms_ + pending_at_; }
    // The clock time the last line fed carried.
    uint64_t Fed_Time_Ms() const { return start_ms_ + last_fed_ms_; }
    // The log's time of the last line fed.
    uint64_t Last_Fed_Ms() const { return last_fed_ms_; }
    const TLog_Player& Player() const { return *player_; }

private:
    bool Take_Next();

    std::unique_ptr<TLog_Player> player_;
    bool realtime_;
    uint64_t start_ms_;
    bool has_pending_ = false, ended_ = false;
    std::string pending_;
    uint64_t pending_at_ = 0;
    uint64_t last_fed_ms_ = 0;
};
