// Logs of a line: recorded as plain NMEA lines with "#" comments (port, settings, time marks), and played back.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "nmea/Nmea_Framer.h"
#include "platform/Serial_Port.h"
#include "platform/Streamed_File.h"

// "4800 8N1": the settings as a log's "# Serial:" comment gives them.
std::string Serial_Settings_Text(const TSerial_Settings& settings);

// What the comments at the head of a log say.
struct TLog_Header {
    std::string Port;     // "RS232", a device or a file name
    std::string Device;   // the serial device read, empty when none
    TSerial_Settings Settings;
    std::string Started;  // the wall time the recording began, as text
};

// Time marks are written when a line comes at least this long after the last mark; lines between marks
// are paced at the line rate on playback.
inline constexpr uint64_t Log_Mark_Gap_Ms = 20;

// Writes every framed line as received, each with CR LF, garbage as a comment; the file is put in place by Finish.
class TLog_Recorder final : public INmea_Line_Sink {
public:
    TLog_Recorder(std::unique_ptr<TStreamed_Writer> file, const TLog_Header& header, uint64_t start_ms);
    void Line(const TNmea_Line& line) override;
    TResult<> Finish();

private:
    void Write(std::string_view text);

    std::unique_ptr<TStreamed_Writer> file_;
    uint64_t start_ms_;
    uint64_t last_mark_ms_ = 0;
    bool failed_ = false;
};

// A piece of a played log: a whole line without its end, or a piece of a line longer than the player keeps.
struct TLog_Line {
    std::string_view Text;
    bool Whole = true;
    uint64_t At_Ms = 0;  // since the log began: its time mark, or paced at its line rate after one
};

// Plays a log in constant memory: the project's own or any plain NMEA log (LF or CR LF, "#" comments).
class TLog_Player {
public:
    explicit TLog_Player(std::unique_ptr<TStreamed_Reader> file) : file_(std::move(file)) {}
    // The next line; false at the end of the log.
    bool Next(TLog_Line& line);
    // What the log's "# Port:" comment names, empty before it or without one.
    const std::string& Port() const { return port_; }
    int Baud() const { return baud_; }

    static constexpr size_t Longest_Piece = 1024;

private:
    bool Fill();
    void Comment(std::string_view text);

    std::unique_ptr<TStreamed_Reader> file_;
    char buffer_[65536];
    size_t at_ = 0, end_ = 0;
    std::string line_;
    bool ended_ = false;
    bool continues_ = false;  // the last piece was not a whole line: its rest follows
    bool comment_continues_ = false;
    std::string port_;
    int baud_ = 4800;
    uint64_t mark_ms_ = 0, chars_since_mark_ = 0;
};
