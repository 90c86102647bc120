// What the PLC will see: byte ranges, descriptions, kinds and raw texts; rows without bytes and why.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <map>

#include "nmea/Nmea_Field_Sources.h"
#include "nmea/Nmea_Input_Preview.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Layout.h"
#include "nmea/test_layout_fixture.h"

namespace {

std::string Par_Gen(const std::string& bytes, const std::string& rs232, const std::string& rs485_1)
{
    return "<Par_Gen><PROFINET_NUM_BYTES>" + bytes + "</PROFINET_NUM_BYTES><RS232_ENABLE>" + rs232 +
           "</RS232_ENABLE><RS485_1_ENABLE>" + rs485_1 + "</RS485_1_ENABLE><RS485_2_ENABLE>0</RS485_2_ENABLE></Par_Gen>";
}

const std::string Rows_Xml = Access_Xml({
    Access_Row("Y", "DBT", "", "RS232", ""), Access_Row("Y", "GGA", "", "RS232", ""),
    Access_Row("Y", "HDT", "", "RS485 1", ""), Access_Row("Y", "BWC", "", "RS232", ""),
    Access_Row("Y", "RMC", "", "RS485 2", ""), Access_Row("N", "VTG", "", "RS232", ""),
});

// The last sound lines: DBT and GGA arrived on RS232, HDT on RS485 1.
std::optional<std::string> Last_Fields(int number, int channel)
{
    const std::map<std::pair<int, int>, std::string> last = {
        {{4, 0}, "36.1,f,11.0,M,6.0,F"},
        {{7, 0}, "123519.50,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"},
        {{13, 1}, "274.07,T"},
    };
    const auto it = last.find({number, channel});
    if (it == last.end()) return std::nullopt;
    return it->second;
}

TInput_Preview Preview(const std::string& pargen, const std::string& access, const TLast_Fields& last = Last_Fields)
{
    TTemp_Dir dir;
    if (!pargen.empty()) Write_Test_File(dir / "ParGen.xml", pargen);
    if (!access.empty()) Write_Test_File(dir / "NMEA_0183_Set_Access.xml", access);
    return Build_Input_Preview(TProject_Files(Project_In(dir)), last);
}

TEST(Input_Preview, DbtGgaAndHdtByteByByte)
{
    struct TField_Case {
        int First, Last;
        const char* Sentence;
        const char* Kind;
        const char* Raw;  // nullptr: the unused bytes
    };
    const TField_Case expected[] = {
        {0, 3, "DBT", "[floating point]", "36.1"}, {4, 4, "DBT", "[character]", "f"},
        {5, 8, "DBT", "[floating point]", "11.0"}, {9, 9, "DBT", "[character]", "M"},
        {10, 13, "DBT", "[floating point]", "6.0"}, {14, 14, "DBT", "[character]", "F"},
        {15, 20, "DBT", "", nullptr},
        {21, 21, "GGA", "[decimal]", "123519.50"}, {22, 22, "GGA", "[decimal]", "123519.50"},
        {23, 23, "GGA", "[decimal]", "123519.50"}, {24, 25, "GGA", "[decimal]", "123519.50"},
        {26, 26, "GGA", "[decimal]", "4807.038"}, {27, 27, "GGA", "[character]", "N"},
        {28, 31, "GGA", "[floating point]", "4807.038"}, {32, 32, "GGA", "[decimal]", "01131.000"},
        {33, 33, "GGA", "[character]", "E"}, {34, 37, "GGA", "[floating point]", "01131.000"},
        {38, 38, "GGA", "[decimal]", "1"}, {39, 39, "GGA", "[decimal]", "08"},
        {40, 43, "GGA", "[floating point]", "0.9"}, {44, 47, "GGA", "[floating point]", "545.4"},
        {48, 48, "GGA", "[character]", "M"}, {49, 52, "GGA", "[floating point]", "46.9"},
        {53, 53, "GGA", "[character]", "M"}, {54, 57, "GGA", "[floating point]", ""},
        {58, 59, "GGA", "[decimal]", ""},
        {60, 63, "HDT", "[floating point]", "274.07"}, {64, 64, "HDT", "[character]", "T"},
    };
    const TInput_Preview p = Preview(Par_Gen("62", "1", "1"), Rows_Xml);
    ASSERT_FALSE(p.Error);
    EXPECT_TRUE(p.Has_ParGen);
    EXPECT_EQ(p.Data_Size, 62);
    EXPECT_EQ(p.Used_Bytes, 65);
    ASSERT_EQ(p.Fields.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TPreview_Field& f = p.Fields[i];
        const TField_Case& e = expected[i];
        EXPECT_EQ(f.First_Byte, e.First) << i;
        EXPECT_EQ(f.Last_Byte, e.Last) << i;
        EXPECT_EQ(f.Sentence, e.Sentence) << i;
        EXPECT_EQ(f.Kind, e.Kind) << i;
        EXPECT_EQ(f.Unused, e.Raw == nullptr) << i;
        EXPECT_EQ(f.Source, e.Raw ? TRaw_Source::Received : TRaw_Source::Unknown_Field) << i;
        EXPECT_EQ(f.Raw, e.Raw ? e.Raw : "") << i;
        EXPECT_EQ(f.Past_Data_Size, e.Last >= 62) << i;
        EXPECT_FALSE(f.Overlap) << i;
    }
    EXPECT_EQ(p.Fields[0].Field, "Water depth, feet, Number [floating point]");
}

TEST(Input_Preview, RowsWithoutBytesSayWhy)
{
    struct TRow_Case {
        const char* Sentence;
        int First, Last;
        TNo_Bytes_Reason Reason;
    };
    const TRow_Case expected[] = {
        {"DBT", 0, 20, TNo_Bytes_Reason::None},           {"GGA", 21, 59, TNo_Bytes_Reason::None},
        {"HDT", -1, -1, TNo_Bytes_Reason::Port_Disabled}, {"BWC", -1, -1, TNo_Bytes_Reason::Not_Offered},
        {"RMC", -1, -1, TNo_Bytes_Reason::Port_Disabled},
    };
    const TInput_Preview p = Preview(Par_Gen("1439", "1", "0"), Rows_Xml);
    ASSERT_EQ(p.Rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(p.Rows[i].Sentence, expected[i].Sentence) << i;
        EXPECT_EQ(p.Rows[i].First_Byte, expected[i].First) << i;
        EXPECT_EQ(p.Rows[i].Last_Byte, expected[i].Last) << i;
        EXPECT_EQ(p.Rows[i].Reason, expected[i].Reason) << i;
    }
}

TEST(Input_Preview, WithoutParGenNoRowGivesBytes)
{
    const TInput_Preview p = Preview("", Rows_Xml);
    EXPECT_FALSE(p.Has_ParGen);
    EXPECT_EQ(p.Data_Size, 0);
    EXPECT_TRUE(p.Fields.empty());
    for (const TPreview_Row& r : p.Rows)
        EXPECT_EQ(r.Reason, r.Sentence == std::string("BWC") ? TNo_Bytes_Reason::Not_Offered : TNo_Bytes_Reason::No_ParGen)
            << r.Sentence;
}

TEST(Input_Preview, RowsPastTheSentenceTableGiveNoBytes)
{
    std::vector<std::string> rows(Stored_Sentence_Entries + 2, Access_Row("Y", "HDT", "", "RS232", ""));
    const TInput_Preview p = Preview(Par_Gen("1439", "1", "0"), Access_Xml(rows));
    ASSERT_EQ(p.Rows.size(), rows.size());
    EXPECT_EQ(p.Rows[Stored_Sentence_Entries - 1].Reason, TNo_Bytes_Reason::None);
    EXPECT_EQ(p.Rows[Stored_Sentence_Entries].Reason, TNo_Bytes_Reason::Row_Limit);
    EXPECT_EQ(p.Rows.back().Reason, TNo_Bytes_Reason::Row_Limit);
    EXPECT_EQ(p.Used_Bytes, Stored_Sentence_Entries * 5);
}

TEST(Input_Preview, NothingReceivedIsNoValue)
{
    const TInput_Preview p = Preview(Par_Gen("1439", "1", "1"), Rows_Xml, [](int, int) { return std::nullopt; });
    ASSERT_FALSE(p.Fields.empty());
    for (const TPreview_Field& f : p.Fields) {
        EXPECT_EQ(f.Source, f.Unused ? TRaw_Source::Unknown_Field : TRaw_Source::Not_Received);
        EXPECT_TRUE(f.Raw.empty());
    }
}

TEST(Input_Preview, MalformedProjectFileIsAnError)
{
    EXPECT_TRUE(Preview("<Par_Gen>", Rows_Xml).Error);
    EXPECT_TRUE(Preview(Par_Gen("1", "1", "1"), "<a><b/></a>").Error);
}

TEST(Field_Sources, EveryListedSentenceNamesASourceForEachField)
{
    for (int n = 1; n <= NMEA0183_Sentence_Count; ++n) {
        const size_t fields = NMEA0183_Map()[n - 1].Fields.size();
        if (Field_Source(n, 0) == 0) continue;
        for (size_t k = 0; k < fields; ++k) EXPECT_GT(Field_Source(n, static_cast<int>(k)), 0) << n << " " << k;
        EXPECT_EQ(Field_Source(n, static_cast<int>(fields)), 0) << n;
    }
}

}  // namespace
