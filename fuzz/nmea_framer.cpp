// The NMEA 0183 framer on any bytes: the same lines however the bytes are split, every line within the
// length limit, a sound sentence's checksum holds, and every name and field lies inside the line.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <string>
#include <vector>

#include "Fuzz_Support.h"
#include "nmea/Nmea_Framer.h"
#include "nmea/UNMEA_0183_Catalogue.h"

namespace {

struct TLine_Copy {
    TLine_Kind Kind;
    std::string Raw;
    bool operator==(const TLine_Copy&) const = default;
};

bool Inside(std::string_view part, std::string_view whole)
{
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

struct TChecking_Sink final : INmea_Line_Sink {
    std::vector<TLine_Copy> Lines;
    void Line(const TNmea_Line& l) override
    {
        FUZZ_CHECK(l.Raw.size() <= 2 * Max_Sentence_Chars);
        FUZZ_CHECK(Inside(l.Talker, l.Raw) && Inside(l.Sentence, l.Raw) && Inside(l.Fields, l.Raw));
        FUZZ_CHECK(l.Kind != TLine_Kind::Garbage || l.Sentence.empty());
        if (l.Number >= 1) {
            const std::string& name = NMEA0183_Sentences()[l.Number - 1].Sentence;
            FUZZ_CHECK(name == l.Sentence);
        }
        if (l.Kind == TLine_Kind::Sentence) {
            // The sentence follows its tag block, if any; a start character in garbage before it is not its start.
            const size_t tag_end = l.Raw.rfind('\\');
            const size_t start = !l.Talker.empty() ? static_cast<size_t>(l.Talker.data() - l.Raw.data()) - 1
                                                   : l.Raw.find_first_of("$!", tag_end == std::string_view::npos ? 0 : tag_end);
            FUZZ_CHECK(start < l.Raw.size() && (l.Raw[start] == '$' || l.Raw[start] == '!') && l.Raw.size() - start <= Max_Sentence_Chars - 2);
            const std::string_view s = l.Raw.substr(start);
            const size_t star = s.rfind('*');
            FUZZ_CHECK(star != std::string_view::npos && star + 3 == s.size());
            unsigned sum = 0;
            for (size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(s[i]);
            FUZZ_CHECK(std::stoul(std::string(s.substr(star + 1)), nullptr, 16) == sum);
        }
        Lines.push_back({l.Kind, std::string(l.Raw)});
    }
};

std::vector<TLine_Copy> Frame(std::string_view bytes, size_t split)
{
    TChecking_Sink sink;
    TNmea_Framer framer(sink);
    framer.Feed(bytes.substr(0, split), 1);
    framer.Feed(bytes.substr(split), 2);
    framer.Finish(3);
    return sink.Lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
    FUZZ_CHECK(Frame(bytes, split) == Frame(bytes, bytes.size()));
    return 0;
}
