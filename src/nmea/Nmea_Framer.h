// The NMEA 0183 framer: bytes from a line into sentences and the faults met on the way, none dropped.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// What a framed line is. Everything but Sentence is a fault the monitor reports.
enum class TLine_Kind {
    Sentence,      // sound checksum, CR LF
    No_Checksum,   // no "*hh" (allowed before version 2.3)
    Bad_Checksum,  // "*hh" that does not match, or is no two hexadecimal digits at the end
    No_Cr_Lf,      // ended by a lone LF or CR
    Over_Long,     // more than 82 characters with CR LF
    Cut,           // a new start character, or the end of the port, before the line's end
    No_Address,    // a start character without a talker and formatter (or a broken tag block)
    Garbage,       // bytes that are no line: binary noise, text outside a line
};
inline constexpr int Line_Kind_Count = 8;

// The longest sentence, from its start character to LF.
inline constexpr size_t Max_Sentence_Chars = 82;

// One framed line; the views live only during the sink's call.
struct TNmea_Line {
    TLine_Kind Kind = TLine_Kind::Garbage;
    uint64_t Time_Ms = 0;          // when the bytes that ended it were fed
    std::string_view Raw;          // as received, tag block included, CR LF left out; garbage as it came
    std::string_view Talker;       // "GN"; "P" for a proprietary sentence; empty when there is none
    std::string_view Sentence;     // the formatter "GGA", or the address "$PJELA" of a catalogued or proprietary one
    int Number = -1;               // the catalogue's sentence number, -1 when it has none
    std::string_view Fields;       // the text after the address's comma, up to the checksum
};

class INmea_Line_Sink {
public:
    virtual ~INmea_Line_Sink() = default;
    virtual void Line(const TNmea_Line& line) = 0;
};

// The k-th field (from 0) of a line's Fields, empty when the line has fewer.
std::string_view Nmea_Field(std::string_view fields, int k);

// Frames a stream of bytes; no allocation after construction, so it keeps up with any line rate.
class TNmea_Framer {
public:
    explicit TNmea_Framer(INmea_Line_Sink& sink) : sink_(sink) {}
    void Feed(std::string_view bytes, uint64_t now_ms);
    // The stream ended or starts again: a line begun is reported as cut, pending garbage as garbage.
    void Finish(uint64_t now_ms);

private:
    enum class TState { Between, In_Line, After_Cr, Skipping };
    static constexpr size_t Capacity = 2 * Max_Sentence_Chars;

    void Begin(char c);
    void Take(char c, uint64_t now_ms);
    void End_Line(TLine_Kind ending, uint64_t now_ms);
    void Flush_Garbage(uint64_t now_ms);
    void Emit(TNmea_Line& line, uint64_t now_ms);

    INmea_Line_Sink& sink_;
    TState state_ = TState::Between;
    char line_[Capacity];
    size_t length_ = 0;
    size_t sentence_at_ = 0;  // where the start character lies: after the tag block
    bool in_tag_ = false;
    bool binary_ = false;
    char garbage_[Max_Sentence_Chars];
    size_t garbage_length_ = 0;
};
