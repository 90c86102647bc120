// A monitored line's framed lines to its statistics and log; a played log's lines fed in at their times.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Line_Monitor.h"

void TLine_Monitor::Line(const TNmea_Line& line)
{
    stats_.Line(line);
    if (recorder_) recorder_->Line(line);
}

TResult<> TLine_Monitor::Stop_Recording()
{
    if (!recorder_) return {};
    TResult<> finished = recorder_->Finish();
    recorder_.reset();
    return finished;
}

bool TLog_Playback::Take_Next()
{
    TLog_Line line;
    if (!player_->Next(line)) return false;
    pending_.assign(line.Text);
    if (line.Whole) pending_ += "\r\n";
    pending_at_ = line.At_Ms;
    return true;
}

bool TLog_Playback::Advance(TLine_Monitor& line, uint64_t now_ms, size_t max_lines)
{
    for (size_t fed = 0; !ended_ && fed < max_lines; ++fed) {
        if (!has_pending_ && !(has_pending_ = Take_Next())) {
            ended_ = true;
            line.Finish(start_ms_ + last_fed_ms_);
            break;
        }
        if (realtime_ && now_ms < start_ms_ + pending_at_) break;
        last_fed_ms_ = pending_at_;
        line.Feed(pending_, start_ms_ + pending_at_);
        has_pending_ = false;
    }
    return !ended_;
}
