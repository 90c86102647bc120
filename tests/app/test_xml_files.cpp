// Tests of every XML file the program writes: one value written, then read back by its reader.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <functional>

#include <gtest/gtest.h>

#include "app/UTesseleFirmWare_Settings.h"
#include "comm/UParGen.h"
#include "common/UComon_Xml.h"
#include "nmea/UNMEA_0183_Layout.h"
#include "nmea/UNMEA_0183_Set_Access_File.h"
#include "outputs/UBoot_Job.h"
#include "outputs/UProfinetXML.h"
#include "support/Test_Temp_Dir.h"

// Every XML file the program writes: one text value goes in, the file is read back as its reader reads it.
namespace {

// Runs the same checks on four XML files by way of a table that pairs the writer of each file with
// its reader. Write puts one text into one field and saves, Read loads the file and returns that
// field, and Element is the name a refusal has to report. The tests loop over the table to check
// that text survives the round trip, that text XML cannot hold is refused with the old file kept,
// and that deep nesting is read. The GSDML file is tested apart from the table, because its name
// of station comes from ParGen.xml and ends up in an attribute.
struct TXml_Writer {
    const char* File;
    const char* Element;  // the element that holds the value
    std::function<TXml_Written(const std::string& value, const std::string& path)> Write;
    std::function<std::string(const std::string& path)> Read;
};

// Loads the job file directly and takes the address from below its root. "(none)" is not among the
// tested values, so an absent element cannot pass for an empty or correct one.
std::string Job_Value(const std::string& path)
{
    pugi::xml_document doc;
    Load_Xml(path, doc);
    return Xml_Child_Text(Xml_Root(doc), "IP_Address_Dev").value_or("(none)");
}

// A new entry here is picked up by each test that loops over the table. Fields other than the
// tested one keep their defaults, so a refusal can only come from the value passed in.
const TXml_Writer Writers[] = {
    {"Tessel.xml", "projectname",
     [](const std::string& v, const std::string& p) {
         TWorkspace w;
         w.Project_Name = v;
         return Write_Setting_File(p, w);
     },
     [](const std::string& p) {
         TWorkspace w;
         Read_Setting_File(p, w);
         return w.Project_Name;
     }},
    {"ParGen.xml", "PROFINET_NAME_STATION",
     [](const std::string& v, const std::string& p) {
         TComm_Settings s;
         s.PROFINET_NAME_STATION = v;
         return Save_ParGen(s, p);
     },
     [](const std::string& p) {
         TComm_Settings s;
         Load_ParGen(p, s);
         return s.PROFINET_NAME_STATION;
     }},
    {"NMEA_0183_Set_Access.xml", "row",
     [](const std::string& v, const std::string& p) {
         TAccess_Row row;
         row.Mnemonic = v;
         return Save_Access_File({row}, p);
     },
     [](const std::string& p) {
         TAccess_File f = Read_Access_File(p);
         // The deep nesting test reads a file without access rows, and indexing an empty list
         // would be undefined behaviour.
         return f.Rows.empty() ? std::string("(none)") : f.Rows[0].Mnemonic;
     }},
    {"Ethernet_Update.xml", "IP_Address_Dev",
     [](const std::string& v, const std::string& p) { return Write_Update_Job(TWorkspace{}, {v}, p); }, Job_Value},
};

}  // namespace

TEST(Xml_Writers, LineBreaksTabsAndBlanksReadBackUnchanged)
{
    for (const TXml_Writer& w : Writers) {
        // An XML parser turns a raw CR or CR LF into a single LF, so "a\rb" comes back unchanged
        // only if the writer stores the CR as a character reference. The other values cover blanks
        // at both ends, the markup characters and letters outside ASCII.
        for (const std::string value : {"a\rb", "a\r\nb\n", "\tx\t", " lead and trail ", "<&>\"'", "ünï"}) {
            TTemp_Dir dir;
            ASSERT_TRUE(w.Write(value, dir / w.File)) << w.File;
            EXPECT_EQ(w.Read(dir / w.File), value) << w.File << ": " << testing::PrintToString(value);
        }
    }
}

TEST(Xml_Writers, TextXmlCannotHoldIsRefusedAndNothingIsWritten)
{
    for (const TXml_Writer& w : Writers) {
        // Two control characters, bytes that are not UTF-8, a sequence cut off after its first
        // byte, U+FFFE and a lone surrogate. The first literal is split because "\x01b" would be
        // read as one longer hex escape.
        for (const std::string value : {"a\x01" "b", "\x1F", "\xFF\xFE", "caf\xC3", "\xEF\xBF\xBE", "\xED\xA0\x80"}) {
            TTemp_Dir dir;
            // The file exists beforehand, so the test can tell a refusal that leaves it alone from
            // one that truncates or deletes it.
            const std::string path = dir.Write(w.File, "old");
            const TXml_Written written = w.Write(value, path);
            // Must stop the test on failure, since error() may only be asked for when the write
            // was refused.
            ASSERT_FALSE(written) << w.File << ": " << testing::PrintToString(value);
            EXPECT_EQ(written.error().Element, w.Element) << w.File;
            EXPECT_EQ(Read_File(path), "old") << w.File;
        }
    }
}

TEST(Xml_Writers, GsdmlStationNameIsEscapedOrRefused)
{
    TTemp_Dir dir;
    TWorkspace ws;
    ws.File_ParGen = dir / "ParGen.xml";
    const std::string gsdml = dir / "g.xml";
    // The name goes into ParGen.xml unescaped, so callers pass XML source: "a&#13;b" is read as a,
    // CR, b. GSDML_Write then takes the name from that file through File_ParGen.
    const auto station_of = [&](const std::string& name) {
        dir.Write("ParGen.xml", "<Par_Gen><PROFINET_NAME_STATION>" + name + "</PROFINET_NAME_STATION></Par_Gen>");
        return GSDML_Write(ws, gsdml);
    };

    ASSERT_TRUE(station_of("a&#13;b&#9;c&#10;&lt;&quot;"));
    pugi::xml_document doc;
    ASSERT_EQ(Load_Xml(gsdml, doc).status, TXml_Load::Ok);
    const pugi::xml_node dap = doc.select_node("//DeviceAccessPointItem").node();
    // The parser turns raw tabs and line breaks in an attribute into blanks, so they come back
    // only if they were written as character references.
    EXPECT_EQ(std::string(dap.attribute("DNS_CompatibleName").value()), "a\rb\tc\n<\"");

    // The first name is a reference to a control character, the second a raw UTF-8 sequence
    // without its last byte. Both must be refused under the name of the source element, not of the
    // GSDML attribute.
    for (const std::string name : {"a&#1;b", "caf\xC3"}) {
        const TXml_Written written = station_of(name);
        ASSERT_FALSE(written) << name;
        EXPECT_EQ(written.error().Element, "PROFINET_NAME_STATION");
    }
}

// No reader walks the document by recursion: a file nested far deeper than any stack allows is read
// like any other, and written back whole.
TEST(Xml_Readers, DeepNestingIsReadWithoutRecursion)
{
    // Each level adds "<d>" and "</d>", seven bytes, so the text is about 2.1 MB. A function
    // calling itself once per level would run out of stack.
    constexpr int depth = 300000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "<d>";
    for (int i = 0; i < depth; ++i) deep += "</d>";
    TTemp_Dir dir;
    // The values returned are dropped: the test passes here if each reader comes back at all.
    for (const TXml_Writer& w : Writers) w.Read(dir.Write(w.File, "<r>" + deep + "</r>"));
    const std::string nested = dir.Write("nested.xml", "<r><d>" + deep + "</d></r>");
    pugi::xml_document doc;
    ASSERT_EQ(Load_Xml(nested, doc).status, TXml_Load::Ok);
    // Saving walks the same depth, so the writer must do without recursion too.
    EXPECT_TRUE(Save_Xml(doc, dir / "copy.xml"));
}

// A document is parsed in the bytes it was read into and keeps them: its values outlive the load, a second
// load into the same document replaces them, and a malformed file is reported at its offset in the file.
TEST(Xml_Readers, ADocumentKeepsTheBytesItWasParsedIn)
{
    TTemp_Dir dir;
    const struct {
        const char* text;
        TXml_Load::Status status;
        const char* value;  // of the root's child v, when loaded
        const char* error;  // the message after the path, when not
    } cases[] = {
        {"<r><v>one</v></r>", TXml_Load::Ok, "one", nullptr},
        {"\xEF\xBB\xBF<!-- c --><r><v>t&amp;wo</v></r>", TXml_Load::Ok, "t&wo", nullptr},
        {"<r><v>x</v>", TXml_Load::Error, nullptr, ": Start-end tags mismatch at offset 10"},
        {"", TXml_Load::Error, nullptr, ": No document element found at offset 0"},
    };
    pugi::xml_document doc;
    for (const auto& c : cases) {
        const std::string path = dir.Write("f.xml", c.text);
        const TXml_Load load = Load_Xml(path, doc);
        ASSERT_EQ(load.status, c.status) << c.text;
        if (c.value) {
            EXPECT_EQ(Xml_Child_Text(Xml_Root(doc), "v"), c.value);
        } else {
            EXPECT_EQ(load.error, path + c.error);
        }
    }
    const TXml_Load missing = Load_Xml(dir / "none.xml", doc);
    EXPECT_EQ(missing.status, TXml_Load::Missing);
}
