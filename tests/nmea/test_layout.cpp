// Tests of the sentence layout: the rows the device takes, the access file and the ports of the image.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "nmea/UNMEA_0183_Layout.h"
#include "nmea/test_layout_fixture.h"

namespace {

// Checks which rows of the access file get a place in the device's data, and where.
// Read_Access_File turns the XML into rows, Image_Port_Bits turns ParGen.xml into enabled ports,
// and Compute_Sentence_Layout makes entries with byte positions from both; Read_Project_Layout and
// Read_Stored_Rows start from the project's files. An entry's Row counts from 0 over the rows of
// the file, skipped ones included, so it leads back to its row. The tests go from the bare
// calculation on hand-made rows to files in temporary folders.
TAccess_Row Row(const std::string& enable, const std::string& sentence, const std::string& channel,
                const std::string& index = "")
{
    // The values follow the order of the members, with the index before the channel. The
    // parameters put the channel first so that the index can be left out.
    return {true, enable, sentence, index, channel, ""};
}

// A row that lacks the Enable attribute altogether, which is not the same as one with an empty
// Enable.
TAccess_Row Row_Without_Enable(const std::string& sentence, const std::string& channel)
{
    return {false, "", sentence, "", channel, ""};
}

// Row counts from 0, Number is the catalogue's number from 1, and Position is the offset in bytes.
// Channel is 0 for RS232, 1 for RS485 1 and also for RS485 / RS422, and 2 for RS485 2. Index is 0
// for sentences that carry none.
struct TExpected {
    int Row, Number, Position, Channel, Index;
};

void Expect_Layout(const TSentence_Layout& layout, const std::vector<TExpected>& expected, int total)
{
    // Different counts end this function here, as the loop reads both lists with the same index.
    ASSERT_EQ(layout.Entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TLayout_Entry& e = layout.Entries[i];
        const TExpected& x = expected[i];
        EXPECT_EQ(e.Row, x.Row) << "entry " << i;
        EXPECT_EQ(e.Sentence_Number, x.Number) << "entry " << i;
        EXPECT_EQ(e.Byte_Position, x.Position) << "entry " << i;
        EXPECT_EQ(e.Channel_Code, x.Channel) << "entry " << i;
        EXPECT_EQ(e.Index, x.Index) << "entry " << i;
    }
    EXPECT_EQ(layout.Total_Bytes, total);
}

constexpr int All_Ports = Port_RS232 | Port_RS485_1 | Port_RS485_2;

}  // namespace

TEST(Sentence_Layout, TakesTheRowsTheDeviceTakes)
{
    // Positions add up the Size of the entries taken: GGA has 39 bytes at 0, so RMC starts at 39
    // and its 37 bytes bring the total to 76. A skipped row takes no bytes but keeps its number:
    // after BWC, HDT stands at position 0 with Row 1. DBT takes its Size of 21, so HDT follows at
    // 21 and ends at 26.
    struct Case {
        const char* name;
        std::vector<TAccess_Row> rows;
        int bits;
        // In the last case the positions run 0, 26, 27, 66, 92, as XDR takes 26 bytes, $PJELA 1
        // and GGA 39. The index is trimmed (" 3 " gives 3) and may be hexadecimal (0x104 is 256 +
        // 4 = 260); "abc" gives 0, and the 5 given for GGA is ignored.
        std::vector<TExpected> expected;
        int total;
    } cases[] = {
        {"positions follow Size, channels by port",
         {Row("Y", "GGA", "RS232"), Row("Y", "RMC", "RS485 2")}, All_Ports, {{0, 7, 0, 0, 0}, {1, 20, 39, 2, 0}}, 76},
        {"an unsupported sentence does not move the position",
         {Row("Y", "BWC", "RS232"), Row("Y", "HDT", "RS232")}, All_Ports, {{1, 13, 0, 0, 0}}, 5},
        {"a depth sentence advances by its Size, not by its fields",
         {Row("Y", "DBT", "RS232"), Row("Y", "HDT", "RS232")}, All_Ports, {{0, 4, 0, 0, 0}, {1, 13, 21, 0, 0}}, 26},
        {"sentence and channel are trimmed and upper-cased",
         {Row("Y", "  gga ", " rs485 / rs422\t"), Row("Y", "hdt", "rs485 1")}, All_Ports,
         {{0, 7, 0, 1, 0}, {1, 13, 39, 1, 0}}, 44},
        {"only an Enable of exactly Y counts",
         {Row("y", "GGA", "RS232"), Row("N", "GGA", "RS232"), Row(" Y", "GGA", "RS232"), Row_Without_Enable("GGA", "RS232"),
          Row("Y", "ZDA", "RS232")},
         All_Ports, {{4, 1, 0, 0, 0}}, 11},
        {"a channel whose port is disabled is skipped",
         {Row("Y", "GGA", "RS485 / RS422"), Row("Y", "HDT", "RS485 1"), Row("Y", "MTW", "RS232"), Row("Y", "ROT", "RS485 2")},
         Port_RS232 | Port_RS485_2, {{2, 16, 0, 0, 0}, {3, 21, 5, 2, 0}}, 10},
        {"no enabled port takes nothing", {Row("Y", "GGA", "RS232"), Row("Y", "HDT", "RS485 2")}, 0, {}, 0},
        {"unknown sentences and channels are skipped",
         {Row("Y", "GGAX", "RS232"), Row("Y", "", "RS232"), Row("Y", "GGA", "RS485"), Row("Y", "GGA", "RS422"),
          Row("Y", "GGA", "")},
         All_Ports, {}, 0},
        {"only XDR and $PJELA carry an Index",
         {Row("Y", "XDR", "RS232", " 3 "), Row("Y", "$PJELA", "RS232", "10"), Row("Y", "GGA", "RS232", "5"),
          Row("Y", "XDR", "RS485 2", "abc"), Row("Y", "xdr", "RS232", "0x104")},
         All_Ports, {{0, 34, 0, 0, 3}, {1, 35, 26, 0, 10}, {2, 7, 27, 0, 0}, {3, 34, 66, 2, 0}, {4, 34, 92, 0, 260}}, 118},
    };
    for (const Case& c : cases) {
        // Failures are reported at lines of Expect_Layout, which are the same for all cases; the
        // trace adds the name of the case.
        SCOPED_TRACE(c.name);
        Expect_Layout(Compute_Sentence_Layout(c.rows, c.bits), c.expected, c.total);
    }
}

TEST(Access_File, ReadsAttributeTextsOfElementRows)
{
    TTemp_Dir dir;
    const std::string path = dir.Write("NMEA_0183_Set_Access.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--before-->"
        "<NMEA_0183><NMEA_Listener>"
        "<row Enable=\"Y\" Sentence=\" gga \" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"a;b &amp; &lt;c&gt;\"/>"
        "<!--a comment is no row-->"
        "<other Sentence=\"HDT\"/>"
        "text between"
        "<row/>"
        "<row Mnemonic=\"m\" Serial_Channel=\"RS485 2\" Index=\"3\" Sentence=\"XDR\" Enable=\"N\"/>"
        "</NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.008-->");
    const TAccess_File file = Read_Access_File(path);
    ASSERT_EQ(file.Load.status, TXml_Load::Ok) << file.Load.error;
    // Each child element is a row whatever its name, so <other> is row 1 and the bare <row/> row
    // 2. Comments and text between do not count. This matters because entries refer to rows by
    // number.
    ASSERT_EQ(file.Rows.size(), 4u);
    EXPECT_TRUE(file.Rows[0].Has_Enable);
    EXPECT_EQ(file.Rows[0].Enable, "Y");
    // The reader resolves XML entities but keeps blanks and case; trimming and upper-casing are
    // left to Compute_Sentence_Layout.
    EXPECT_EQ(file.Rows[0].Sentence, " gga ");
    EXPECT_EQ(file.Rows[0].Serial_Channel, "RS232");
    EXPECT_EQ(file.Rows[0].Mnemonic, "a;b & <c>");
    // An absent attribute reads as empty text; for Enable alone a flag tells absent from empty.
    EXPECT_FALSE(file.Rows[1].Has_Enable);
    EXPECT_EQ(file.Rows[1].Sentence, "HDT");
    EXPECT_EQ(file.Rows[1].Serial_Channel, "");
    EXPECT_FALSE(file.Rows[2].Has_Enable);
    // Attributes in another order.
    const TAccess_Row& r = file.Rows[3];
    EXPECT_TRUE(r.Has_Enable);
    EXPECT_EQ(r.Enable + "|" + r.Sentence + "|" + r.Index + "|" + r.Serial_Channel + "|" + r.Mnemonic, "N|XDR|3|RS485 2|m");
}

TEST(Access_File, MissingAndBrokenFiles)
{
    TTemp_Dir dir;
    const TAccess_File missing = Read_Access_File(dir / "none.xml");
    // An absent file has a status of its own, apart from one that cannot be used. Both give no
    // rows.
    EXPECT_EQ(missing.Load.status, TXml_Load::Missing);
    EXPECT_TRUE(missing.Rows.empty());

    // A file cut short, one without the listener element, an empty one, and a listener without the
    // outer element. The first holds a complete row before the break, and even that row must not
    // be returned.
    for (const char* bytes : {"<NMEA_0183><NMEA_Listener><row Enable=\"Y\"/>", "<NMEA_0183><Other/></NMEA_0183>", "",
                              "<NMEA_Listener><row Enable=\"Y\"/></NMEA_Listener>"}) {
        const TAccess_File file = Read_Access_File(dir.Write("bad.xml", bytes));
        EXPECT_EQ(file.Load.status, TXml_Load::Error) << bytes;
        EXPECT_FALSE(file.Load.error.empty()) << bytes;
        EXPECT_TRUE(file.Rows.empty()) << bytes;
    }
}

TEST(Access_File, ReadersStopAtTheRowsTheyUse)
{
    // 10 rows the device skips (disabled), then 200 it takes: the stored table is full at file row 137.
    std::string rows;
    for (int k = 0; k < 210; ++k)
        rows += std::string("<row Enable=\"") + (k < 10 ? "N" : "Y") + "\" Sentence=\"GGA\" Serial_Channel=\"RS232\"/>";
    TTemp_Dir dir;
    const std::string path = dir.Write("a.xml", "<NMEA_0183><NMEA_Listener>" + rows + "</NMEA_Listener></NMEA_0183>");
    EXPECT_EQ(Read_Access_File(path, 100).Rows.size(), 100u);
    EXPECT_EQ(Read_Access_File(path).Rows.size(), 210u);
    TWorkspace ws;
    ws.File_NMEA_Access = path;
    const TStored_Rows stored = Read_Stored_Rows(TProject_Files(ws), Port_RS232);
    // File rows 10 to 137 fill the 128 entries. Reading ends there with 138 rows, 0 to 137, and
    // the last 72 are left unread.
    ASSERT_EQ(stored.Layout.Entries.size(), size_t(Stored_Sentence_Entries));
    EXPECT_EQ(stored.Access.Rows.size(), 138u);
    EXPECT_EQ(stored.Layout.Entries.back().Row, 137);
    // All 210 rows give the same total, so rows past a full table add no bytes and stopping early
    // loses nothing: 128 * 39 = 4992, where 200 entries would make 7800.
    const TSentence_Layout whole = Compute_Sentence_Layout(Read_Access_File(path).Rows, Port_RS232);
    EXPECT_EQ(whole.Total_Bytes, stored.Layout.Total_Bytes);
}

TEST(Image_Ports, OnlyExactlyOneEnablesAPort)
{
    TTemp_Dir dir;
    struct Case {
        std::string xml;
        // RS232 counts 1, the first RS485 port 2 and the second 4, so "1", "0", "1" gives 1 + 4 =
        // 5. Only the exact text "1" enables a port: " 1", "1 " and "true" do not, nor does an
        // absent element.
        int bits;
    } cases[] = {
        {Ports_Xml("1", "1", "1"), 7},
        {Ports_Xml("1", "0", "1"), 5},
        {Ports_Xml("0", "1", "0"), 2},
        {Ports_Xml(" 1", "1 ", "true"), 0},
        {"<Par_Gen><RS485_2_ENABLE>1</RS485_2_ENABLE></Par_Gen>", 4},
        {"<!--before--><Par_Gen><RS232_ENABLE>1</RS232_ENABLE></Par_Gen>", 1},
        {"<Par_Gen/>", 0},
    };
    for (const Case& c : cases) {
        dir.Write("ParGen.xml", c.xml);
        // The files are read when this object is made, so the new ParGen.xml has to be written
        // before.
        const TProject_Files files(Project_In(dir));
        EXPECT_EQ(files.ParGen_Load.status, TXml_Load::Ok) << c.xml;
        EXPECT_EQ(Image_Port_Bits(files), c.bits) << c.xml;
    }
    const TTemp_Dir none;
    EXPECT_EQ(Image_Port_Bits(TProject_Files(Project_In(none))), 0);
    // The element is not closed, so the file does not parse, and the "1" in it must not enable the
    // port.
    dir.Write("ParGen.xml", "<Par_Gen><RS232_ENABLE>1</Par_Gen>");
    const TProject_Files broken(Project_In(dir));
    EXPECT_EQ(broken.ParGen_Load.status, TXml_Load::Error);
    EXPECT_EQ(Image_Port_Bits(broken), 0);
}

TEST(Project_Layout, CombinesBothFilesAndReportsEitherError)
{
    TTemp_Dir dir;
    const TWorkspace ws = Project_In(dir);
    dir.Write("NMEA_0183_Set_Access.xml", Access_Xml({Access_Row("Y", "GGA", "", "RS485 2", "")}));

    EXPECT_TRUE(Read_Project_Layout(ws).Layout.Entries.empty()) << "without ParGen.xml no port is enabled";

    dir.Write("ParGen.xml", Ports_Xml("0", "0", "1"));
    TProject_Layout project = Read_Project_Layout(ws);
    EXPECT_FALSE(project.Error);
    ASSERT_EQ(project.Layout.Entries.size(), 1u);
    // The channel code is the number of the port, not its bit: RS485 2 is enabled by bit 4 but has
    // code 2.
    EXPECT_EQ(project.Layout.Entries[0].Channel_Code, 2);
    EXPECT_EQ(project.Access.Rows.size(), 1u);

    dir.Write("NMEA_0183_Set_Access.xml", "<NMEA_0183>");
    EXPECT_TRUE(Read_Project_Layout(ws).Error);
    // The access file is made valid again first, so that the next error can come only from
    // ParGen.xml.
    dir.Write("NMEA_0183_Set_Access.xml", Access_Xml({}));
    dir.Write("ParGen.xml", "<Par_Gen>");
    project = Read_Project_Layout(ws);
    ASSERT_TRUE(project.Error);
    EXPECT_NE(project.Error->find("ParGen.xml"), std::string::npos) << *project.Error;
}
