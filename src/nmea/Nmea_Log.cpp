// Recording a line into a log and playing a log back, its pace from time marks and the line rate.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Log.h"

#include <charconv>

namespace {

constexpr char Parity_Letters[] = {'N', 'O', 'E'};
constexpr std::string_view Mark = "#t ";
constexpr std::string_view Port_Comment = "# Port: ";
constexpr std::string_view Serial_Comment = "# Serial: ";

// Bytes outside printable ASCII as \xNN, so a comment stays one line of text.
std::string Escaped(std::string_view bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') text += c;
        else text += {'\\', 'x', Hex[u >> 4], Hex[u & 15]};
    }
    return text;
}

uint64_t Number_Of(std::string_view text)
{
    uint64_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

std::string Serial_Settings_Text(const TSerial_Settings& settings)
{
    return std::to_string(settings.Baud) + " 8" + Parity_Letters[static_cast<int>(settings.Parity)] +
           std::to_string(settings.Stop_Bits);
}

TLog_Recorder::TLog_Recorder(std::unique_ptr<TStreamed_Writer> file, const TLog_Header& header, uint64_t start_ms)
    : file_(std::move(file)), start_ms_(start_ms)
{
    Write("# RO40210 line monitor log\r\n");
    Write(std::string(Port_Comment) + header.Port + (header.Device.empty() ? "" : " (" + header.Device + ")") + "\r\n");
    Write(std::string(Serial_Comment) + Serial_Settings_Text(header.Settings) + "\r\n");
    if (!header.Started.empty()) Write("# Started: " + header.Started + "\r\n");
    Write(std::string(Mark) + "0\r\n");
}

void TLog_Recorder::Write(std::string_view text) { failed_ |= !file_->Write(text); }

void TLog_Recorder::Line(const TNmea_Line& line)
{
    const uint64_t at = line.Time_Ms > start_ms_ ? line.Time_Ms - start_ms_ : 0;
    if (at >= last_mark_ms_ + Log_Mark_Gap_Ms) {
        Write(std::string(Mark) + std::to_string(at) + "\r\n");
        last_mark_ms_ = at;
    }
    if (line.Kind == TLine_Kind::Garbage) Write("# garbage: " + Escaped(line.Raw) + "\r\n");
    else {
        Write(line.Raw);
        Write("\r\n");
    }
}

TResult<> TLog_Recorder::Finish()
{
    if (failed_) return Failure("the log could not be written");
    return file_->Commit();
}

bool TLog_Player::Fill()
{
    if (ended_) return false;
    end_ = file_->Read(buffer_, sizeof buffer_);
    at_ = 0;
    ended_ = end_ == 0;
    return !ended_;
}

void TLog_Player::Comment(std::string_view text)
{
    if (text.starts_with(Mark)) {
        mark_ms_ = Number_Of(text.substr(Mark.size()));
        chars_since_mark_ = 0;
    } else if (text.starts_with(Port_Comment)) {
        const std::string_view rest = text.substr(Port_Comment.size());
        port_ = std::string(rest.substr(0, rest.find(" (")));
    } else if (text.starts_with(Serial_Comment)) {
        const uint64_t baud = Number_Of(text.substr(Serial_Comment.size()));
        if (baud > 0 && baud <= 10'000'000) baud_ = static_cast<int>(baud);
    }
}

bool TLog_Player::Next(TLog_Line& line)
{
    for (;;) {
        line_.clear();
        bool whole = false;
        while (!whole && line_.size() < Longest_Piece) {
            if (at_ == end_ && !Fill()) break;
            const char c = buffer_[at_++];
            if (c == '\n') whole = true;
            else line_ += c;
        }
        if (!whole && line_.empty()) return false;
        const bool piece_of_longer = continues_;
        continues_ = !whole && line_.size() == Longest_Piece;
        if (whole && !line_.empty() && line_.back() == '\r') line_.pop_back();
        if (piece_of_longer ? comment_continues_ : line_.starts_with('#')) {
            if (!piece_of_longer && !continues_) Comment(line_);
            comment_continues_ = continues_;
            continue;
        }
        if (line_.empty() && whole && !piece_of_longer) continue;
        line.Text = line_;
        line.Whole = !continues_;
        line.At_Ms = mark_ms_ + chars_since_mark_ * 10000 / static_cast<uint64_t>(baud_);
        chars_since_mark_ += line_.size() + 2;
        return true;
    }
}
