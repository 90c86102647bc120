// Tests of the settings file: each value read or its default, and the file written back.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "app/UTesseleFirmWare_Settings.h"
#include "support/Test_Temp_Dir.h"

namespace {

struct TStored {
    std::string Project_Name, Last_IP_Address, Language;
    bool Internet, Update, Jump, Auto_Size;
    bool operator==(const TStored&) const = default;
};

TStored Stored(const TWorkspace& w)
{
    return {w.Project_Name, w.Last_IP_Address, w.Language, w.Enable_Internet, w.Enable_Update,
            w.Enable_Jump_Field_Tables, w.Double_Click_Auto_Size};
}

std::ostream& operator<<(std::ostream& out, const TStored& s)
{
    return out << "{" << s.Project_Name << "|" << s.Last_IP_Address << "|" << s.Language << "|" << s.Internet
               << s.Update << s.Jump << s.Auto_Size << "}";
}

const TStored Defaults{"", "192.168.2.205", "English", false, false, false, false};

const std::string Groups =
    "<lastproj><projectname>Plant A</projectname></lastproj>"
    "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>"
    "<lastlang><language>Italiano</language></lastlang>";
const std::string All_Flags_On =
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
    "</lastinternet>";
const TStored Full{"Plant A", "10.1.2.3", "Italiano", true, true, true, true};

}  // namespace

TEST(Settings_File, ReadsEachValueOrItsOwnDefault)
{
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nullopt: no file at all
        TStored expected;
        TXml_Load::Status status;
    } cases[] = {
        {"missing file", std::nullopt, Defaults, TXml_Load::Missing},
        {"complete", "<Conf_Settings>" + Groups + All_Flags_On + "</Conf_Settings>", Full, TXml_Load::Ok},
        {"no lastinternet", "<Conf_Settings>" + Groups + "</Conf_Settings>",
         {"Plant A", "10.1.2.3", "Italiano", false, false, false, false}, TXml_Load::Ok},
        {"flags only exactly 1",
         "<Conf_Settings><lastinternet><enable_internet> 1</enable_internet><enable_update>true</enable_update>"
         "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size/></lastinternet></Conf_Settings>",
         {"", "192.168.2.205", "English", false, false, true, false}, TXml_Load::Ok},
        {"element names are case-sensitive",
         "<Conf_Settings><LastProj><projectname>X</projectname></LastProj><lastinternet>"
         "<double_click_auto_size>1</double_click_auto_size><enable_update>1</enable_update></lastinternet></Conf_Settings>",
         {"", "192.168.2.205", "English", false, true, false, false}, TXml_Load::Ok},
        {"declaration and comment before the root",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved by hand -->\n<Conf_Settings>" + Groups + All_Flags_On +
             "</Conf_Settings>",
         Full, TXml_Load::Ok},
        {"other root name", "<Other>" + Groups + All_Flags_On + "</Other>", Full, TXml_Load::Ok},
        {"value with child elements", "<Conf_Settings><lastproj><projectname><b>x</b></projectname></lastproj></Conf_Settings>",
         Defaults, TXml_Load::Ok},
        {"empty root", "<Conf_Settings/>", Defaults, TXml_Load::Ok},
        {"not well-formed", "<Conf_Settings>" + Groups + "<lastinternet>", Defaults, TXml_Load::Error},
        {"empty file", "", Defaults, TXml_Load::Error},
    };
    for (const Case& c : cases) {
        TTemp_Dir dir;
        const std::string path = dir / "Tessel.xml";
        if (c.file) Write_Test_File(path, *c.file);
        TWorkspace w;
        w.Project_Name = "stale";
        w.Project_Dir = "stale";
        w.Enable_Update = true;
        const TXml_Load r = Read_Setting_File(path, w);
        EXPECT_EQ(Stored(w), c.expected) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.error.empty(), c.status != TXml_Load::Error) << c.what;
        EXPECT_EQ(w.Project_Dir, "") << c.what;
    }
}

TEST(Settings_File, WritesTheFixedLayoutAndReadsItBack)
{
    TTemp_Dir dir;
    const std::string path = dir / "Tessel.xml";
    TWorkspace w;
    w.Project_Name = "Caf\xC3\xA9 <1> & \"2\"";
    w.Last_IP_Address = "not an address";
    w.Language = "Deutsch";
    w.Enable_Update = true;
    w.Double_Click_Auto_Size = true;
    ASSERT_TRUE(Write_Setting_File(path, w));
    EXPECT_EQ(*Read_File(path),
              "<Conf_Settings><lastproj><projectname>Caf\xC3\xA9 &lt;1&gt; &amp; \"2\"</projectname></lastproj>"
              "<lastipadd><ipaddress>not an address</ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang>"
              "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
              "<enable_jump_field_tables>0</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
              "</lastinternet></Conf_Settings>");
    TWorkspace back;
    Read_Setting_File(path, back);
    EXPECT_EQ(Stored(back), Stored(w));
}

TEST(Settings_File, FailedWriteIsReported)
{
    TTemp_Dir dir;
    TWorkspace w;
    EXPECT_FALSE(Write_Setting_File(dir / "missing-folder/Tessel.xml", w));
}

// A program writes back only the values it changed since it read the file: each value another program
// wrote meanwhile stays, unless this one changed that value too (then its own wins).
TEST(Settings_File, WritesOnlyTheValuesThatChanged)
{
    TTemp_Dir dir;
    const std::string path = dir / "Tessel.xml";
    TWorkspace before;
    before.Project_Name = "Plant";
    before.Last_IP_Address = "10.0.0.1";
    before.Language = "English";
    TWorkspace now = before;
    now.Last_IP_Address = "10.0.0.2";
    now.Enable_Update = true;
    // Meanwhile another program made "Other" active, switched the language and the update check.
    dir.Write("Tessel.xml", "<Conf_Settings>" + Groups + All_Flags_On + "</Conf_Settings>");
    ASSERT_TRUE(Write_Setting_Changes(path, before, now));
    TWorkspace back;
    Read_Setting_File(path, back);
    EXPECT_EQ(Stored(back), (TStored{"Plant A", "10.0.0.2", "Italiano", true, true, true, true}));
    EXPECT_TRUE(Same_Settings(before, before));
    EXPECT_FALSE(Same_Settings(before, now));
    // Without a file, the changes go onto the defaults.
    ASSERT_TRUE(Write_Setting_Changes(dir / "new.xml", before, now));
    Read_Setting_File(dir / "new.xml", back);
    EXPECT_EQ(Stored(back), (TStored{"", "10.0.0.2", "English", false, true, false, false}));
}
