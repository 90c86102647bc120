// Tests of the sentence catalogue: the lookup, the field sizes, the texts and the offered list.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "nmea/UNMEA_0183_Catalogue.h"

namespace {

// Checks the catalogue as two parallel tables: NMEA0183_Sentences holds identifier, Size and
// Supported, NMEA0183_Map the fields of the same sentence. Sentence and field numbers count from
// 1, the tables from 0, hence the subtraction in both helpers. Find_Sentence leads from an
// identifier to its number, and the tests also go from each number to its identifier and back.
// Field_Sum adds up the field sizes for comparison with Size.
int Field_Sum(int number)
{
    const auto& fields = NMEA0183_Map()[number - 1].Fields;
    return std::accumulate(fields.begin(), fields.end(), 0,
                           [](int s, const TFieldSentence& f) { return s + f.Dimension; });
}

// The sentence number has to lie in 1 to NMEA0183_Sentence_Count, as that index is not checked; a
// wrong field number makes at() throw.
const TFieldSentence& Field(int number, int field)
{
    return NMEA0183_Map()[number - 1].Fields.at(field - 1);
}

}  // namespace

TEST(Catalogue, FindSentenceIsExact)
{
    // The text is taken as it stands, so case, blanks and a missing "$" each lead to -1. The
    // length of 4 is given for the name with the NUL, as a view made from the literal alone would
    // end before the first letter.
    struct Case {
        std::string_view text;
        int number;
    } cases[] = {
        {"GGA", 7}, {"gga", -1}, {"GGA ", -1}, {" GGA", -1}, {"", -1}, {"PASHR", -1},
        {"$PASHR", 67}, {"ZDA", 1}, {"BWC", 2}, {"XDR", Sentence_XDR}, {"$PJELA", Sentence_PJELA},
        // The longest name with a character more or less, a NUL before a name, a byte outside ASCII.
        {"$PSTKTSX5X", -1}, {"$PSTKTSX", -1}, {std::string_view("\0GGA", 4), -1}, {"GG\xC1", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Find_Sentence(c.text), c.number) << '"' << c.text << '"';
}

TEST(Catalogue, EveryNumberFindsItsOwnIdentifier)
{
    ASSERT_EQ(NMEA0183_Sentences().size(), size_t(NMEA0183_Sentence_Count));
    ASSERT_EQ(NMEA0183_Map().size(), size_t(NMEA0183_Sentence_Count));
    // Two sentences with the same identifier would fail here, because the lookup can return only
    // one of their numbers.
    for (int n = 1; n <= NMEA0183_Sentence_Count; ++n)
        EXPECT_EQ(Find_Sentence(NMEA0183_Sentences()[n - 1].Sentence), n);
}

TEST(Catalogue, FieldsAddUpToSizeExceptTheDepthSentences)
{
    const std::vector<int> unsupported = {2, 3, 6, 12, 14, 19, 26, 29};
    const std::vector<int> depth = {4, 36, 37};  // DBT, DBK, DBS
    size_t total_fields = 0;
    int supported = 0;
    for (int n = 1; n <= NMEA0183_Sentence_Count; ++n) {
        const TNMEA0183_Sentence& s = NMEA0183_Sentences()[n - 1];
        const bool listed_unsupported = std::count(unsupported.begin(), unsupported.end(), n) > 0;
        EXPECT_EQ(s.Supported, !listed_unsupported) << s.Sentence;
        EXPECT_EQ(NMEA0183_Map()[n - 1].Fields.empty(), listed_unsupported) << s.Sentence;
        if (listed_unsupported) EXPECT_EQ(s.Size, 11) << s.Sentence;
        else if (std::count(depth.begin(), depth.end(), n)) {
            // Positions in the layout go by Size, so these sentences take 21 bytes although their
            // fields fill 15.
            EXPECT_EQ(s.Size, 21) << s.Sentence;
            EXPECT_EQ(Field_Sum(n), 15) << s.Sentence;
        } else
            EXPECT_EQ(Field_Sum(n), s.Size) << s.Sentence;
        total_fields += NMEA0183_Map()[n - 1].Fields.size();
        supported += s.Supported;
    }
    // 67 sentences less the 8 unsupported ones. The totals catch what the checks above let pass,
    // such as a field split in two with the same sum.
    EXPECT_EQ(supported, 59);
    EXPECT_EQ(total_fields, 407u);
}

TEST(Catalogue, LargestFields)
{
    EXPECT_EQ(Field(25, 5).Dimension, 62);  // VDM
    EXPECT_EQ(Field(64, 8).Dimension, 50);  // ALR
    EXPECT_EQ(Field(34, 4).Dimension, 20);  // XDR
    for (const TMNEA0183_Map& m : NMEA0183_Map())
        for (const TFieldSentence& f : m.Fields) EXPECT_LE(f.Dimension, 62) << f.Field;
}

TEST(Catalogue, TextsKeepTheirUnusualCharacters)
{
    // Spelling is compared exactly: two blanks before some brackets, a plain "o" for degrees in
    // some texts and the UTF-8 sign C2 B0 in others. The literal before "C" is split, as C would
    // be read as one more hex digit.
    struct Case {
        int number, field;
        const char* text;
    } cases[] = {
        {7, 2, "UTC of position, Minutes  [decimal]"},
        {7, 3, "UTC of position, Seconds  [decimal]"},
        {9, 17, "VDOP  [floating point]"},
        {64, 7, "Alarm\xE2\x80\x99s acknowledge state [character]"},
        {64, 8, "Alarm\xE2\x80\x99s description text [character string] (max 50 caratteri)"},
        {39, 1, "Calculated wind angle relative to the vessel, 0 to 180\xC2\xB0, Number [floating point]"},
        {59, 19, "MRU temperature, \xC2\xB0" "C [floating point]"},
        {10, 5, "Elevation, degrees, 90o maximum [decimal]"},
        {31, 1, "Wind_Angle, Measured wind angle relative to the vessel, 0 to 180o, Number [floating point]"},
        {1, 1, "hour [decimal]"},
        {67, 14, "IMU & Sensor Status [character]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Field(c.number, c.field).Field, c.text) << c.number << "/" << c.field;
}

TEST(Catalogue, OfferedListIsTheSupportedSortedWithoutCase)
{
    const std::vector<std::string>& offered = Offered_Sentences();
    ASSERT_EQ(offered.size(), 59u);
    // "$" lies below the letters, so names that begin with it come first.
    EXPECT_EQ(offered.front(), "$PAPS");
    EXPECT_EQ(offered.back(), "ZDA");
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
    // Equal names stand side by side in a sorted list, so no equal neighbours means no duplicates.
    // With 59 names, all supported, each supported sentence is offered exactly once.
    EXPECT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end());
    for (const std::string& s : offered) {
        int n = Find_Sentence(s);
        ASSERT_GT(n, 0) << s;
        EXPECT_TRUE(NMEA0183_Sentences()[n - 1].Supported) << s;
    }
}
