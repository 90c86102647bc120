// The NMEA 0183 framer: start characters, CR LF, the length limit, tag blocks, checksums and addresses.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Framer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "nmea/UNMEA_0183_Catalogue.h"

namespace {

constexpr size_t Max_Before_Cr = Max_Sentence_Chars - 2;
constexpr size_t Max_Address = 15;

bool Is_Start(char c) { return c == '$' || c == '!'; }
bool Is_Printable(char c) { return c >= 0x20 && c <= 0x7E; }

int Hex_Value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The catalogue's addresses that are no talker + formatter ("$PJELA", "$VTHA0"), without their "$",
// longest first so that the first prefix that fits is the most specific.
struct TWhole_Address {
    std::string Text;
    int Number;
};
const std::vector<TWhole_Address>& Whole_Addresses()
{
    static const std::vector<TWhole_Address> list = [] {
        std::vector<TWhole_Address> l;
        for (int n = 1; n <= NMEA0183_Sentence_Count; ++n) {
            const std::string& name = NMEA0183_Sentences()[n - 1].Sentence;
            if (name.starts_with('$')) l.push_back({name.substr(1), n});
        }
        std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.Text.size() > b.Text.size(); });
        return l;
    }();
    return list;
}

bool Opens_Whole_Address(char c)
{
    static const std::string firsts = [] {
        std::string f;
        for (const TWhole_Address& a : Whole_Addresses())
            if (f.find(a.Text[0]) == std::string::npos) f += a.Text[0];
        return f;
    }();
    return firsts.find(c) != std::string::npos;
}

bool Valid_Address(std::string_view a)
{
    if (a.empty() || a.size() > Max_Address) return false;
    return std::all_of(a.begin(), a.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// Talker, sentence and number of the address of sentence s (from its start character); false when the
// address is none.
bool Name_Address(TNmea_Line& line, std::string_view s, std::string_view address)
{
    if (s[0] == '$' && Opens_Whole_Address(address[0]))
        for (const TWhole_Address& w : Whole_Addresses())
            if (address.starts_with(w.Text)) {
                line.Talker = address[0] == 'P' ? address.substr(0, 1) : std::string_view();
                line.Sentence = s.substr(0, 1 + w.Text.size());
                line.Number = w.Number;
                return true;
            }
    if (address[0] == 'P') {
        line.Talker = address.substr(0, 1);
        line.Sentence = s.substr(0, 1 + address.size());
        return true;
    }
    if (address.size() != 5) return false;
    line.Talker = address.substr(0, 2);
    line.Sentence = address.substr(2);
    line.Number = Find_Sentence(line.Sentence);
    return true;
}

// Whether s (from its start character) ends in the "*hh" of its characters in between.
bool Checksum_Holds(std::string_view s, size_t star)
{
    if (star + 3 != s.size()) return false;
    const int high = Hex_Value(s[star + 1]), low = Hex_Value(s[star + 2]);
    if (high < 0 || low < 0) return false;
    unsigned sum = 0;
    for (size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(s[i]);
    return sum == static_cast<unsigned>(high * 16 + low);
}

// The kind and names of a line that ended as ending says (Sentence for CR LF).
void Classify(TNmea_Line& line, std::string_view sentence, TLine_Kind ending)
{
    const bool broken = ending == TLine_Kind::Cut || ending == TLine_Kind::Over_Long;
    const size_t address_end = std::min(sentence.find_first_of(",*"), sentence.size());
    const std::string_view address = sentence.substr(1, address_end - 1);
    if (!Valid_Address(address) || !Name_Address(line, sentence, address)) {
        line.Kind = broken ? ending : TLine_Kind::No_Address;
        return;
    }
    const size_t star = sentence.rfind('*');
    const size_t fields_end = star == std::string_view::npos ? sentence.size() : star;
    if (address_end < fields_end && sentence[address_end] == ',')
        line.Fields = sentence.substr(address_end + 1, fields_end - address_end - 1);
    if (broken)
        line.Kind = ending;
    else if (star != std::string_view::npos && !Checksum_Holds(sentence, star))
        line.Kind = TLine_Kind::Bad_Checksum;
    else if (ending == TLine_Kind::No_Cr_Lf)
        line.Kind = ending;
    else
        line.Kind = star == std::string_view::npos ? TLine_Kind::No_Checksum : TLine_Kind::Sentence;
}

}  // namespace

std::string_view Nmea_Field(std::string_view fields, int k)
{
    size_t from = 0;
    for (; k > 0; --k) {
        const size_t comma = fields.find(',', from);
        if (comma == std::string_view::npos) return {};
        from = comma + 1;
    }
    return fields.substr(from, fields.find(',', from) - from);
}

void TNmea_Framer::Feed(std::string_view bytes, uint64_t now_ms)
{
    for (char c : bytes) Take(c, now_ms);
}

void TNmea_Framer::Finish(uint64_t now_ms)
{
    if (state_ == TState::In_Line) End_Line(TLine_Kind::Cut, now_ms);
    if (state_ == TState::After_Cr) End_Line(TLine_Kind::No_Cr_Lf, now_ms);
    Flush_Garbage(now_ms);
    state_ = TState::Between;
}

void TNmea_Framer::Begin(char c)
{
    line_[0] = c;
    length_ = 1;
    sentence_at_ = 0;
    in_tag_ = c == '\\';
    binary_ = false;
    state_ = TState::In_Line;
}

void TNmea_Framer::Take(char c, uint64_t now_ms)
{
    switch (state_) {
    case TState::Between:
        if (Is_Start(c) || c == '\\') {
            Flush_Garbage(now_ms);
            Begin(c);
        } else if (c == '\n') {
            Flush_Garbage(now_ms);
        } else if (c != '\r') {
            if (garbage_length_ == sizeof garbage_) Flush_Garbage(now_ms);
            garbage_[garbage_length_++] = c;
        }
        return;
    case TState::Skipping:
        if (c == '\n') state_ = TState::Between;
        if (Is_Start(c) || c == '\\') Begin(c);
        return;
    case TState::After_Cr:
        if (c == '\n') {
            End_Line(TLine_Kind::Sentence, now_ms);
            return;
        }
        End_Line(TLine_Kind::No_Cr_Lf, now_ms);
        Take(c, now_ms);
        return;
    case TState::In_Line:
        break;
    }
    if (c == '\n') return End_Line(TLine_Kind::No_Cr_Lf, now_ms);
    if (c == '\r') {
        state_ = TState::After_Cr;
        return;
    }
    const bool sentence_started = !in_tag_ && Is_Start(line_[sentence_at_]);
    if (Is_Start(c) && !in_tag_ && sentence_started) {
        End_Line(TLine_Kind::Cut, now_ms);
        return Begin(c);
    }
    if (Is_Start(c) && !in_tag_ && !sentence_started && length_ > 0 && line_[length_ - 1] == '\\') sentence_at_ = length_;
    if (c == '\\' && in_tag_) in_tag_ = false;
    binary_ |= !Is_Printable(c);
    line_[length_++] = c;
    const bool sentence_now = !in_tag_ && Is_Start(line_[sentence_at_]);
    if ((sentence_now && length_ - sentence_at_ > Max_Before_Cr) || length_ >= Capacity) {
        End_Line(TLine_Kind::Over_Long, now_ms);
        state_ = TState::Skipping;
    }
}

void TNmea_Framer::End_Line(TLine_Kind ending, uint64_t now_ms)
{
    TNmea_Line line;
    line.Raw = std::string_view(line_, length_);
    const bool sentence_started = !in_tag_ && Is_Start(line_[sentence_at_]);
    if (binary_)
        line.Kind = TLine_Kind::Garbage;
    else if (!sentence_started)
        line.Kind = ending == TLine_Kind::Cut || ending == TLine_Kind::Over_Long ? ending : TLine_Kind::No_Address;
    else
        Classify(line, line.Raw.substr(sentence_at_), ending);
    state_ = TState::Between;
    Emit(line, now_ms);
}

void TNmea_Framer::Flush_Garbage(uint64_t now_ms)
{
    if (garbage_length_ == 0) return;
    TNmea_Line line;
    line.Raw = std::string_view(garbage_, garbage_length_);
    garbage_length_ = 0;
    Emit(line, now_ms);
}

void TNmea_Framer::Emit(TNmea_Line& line, uint64_t now_ms)
{
    line.Time_Ms = now_ms;
    sink_.Line(line);
}
