// Tests of the sentence access file and its checks: save, load, the row limit and serial channels.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/UComon_Files.h"
#include "nmea/test_layout_fixture.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Set_Access.h"
#include "support/Test_Fakes.h"

namespace {

std::vector<std::string> Split(const std::string& s)
{
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string p; std::getline(in, p, '|');) parts.push_back(p);
    if (!s.empty() && s.back() == '|') parts.push_back("");
    return parts;
}

// The window in a project folder of its own; rows are written "Enable|Sentence|Index|Serial|Mnemonic".
struct TAccess_Window {
    TTemp_Dir dir;
    TWorkspace ws = Project_In(dir);
    TLang_Strings lang;
    TRow_Clipboard clip;
    TFake_Message_Box box;
    TFNMEA_0183_Set_Access w{ws, lang, clip, box};

    TAccess_Window()
    {
        Load_Default_Strings(lang);
        w.FormCreate();
    }
    bool Show(const std::string& pargen, const std::string& access)
    {
        if (!pargen.empty()) dir.Write("ParGen.xml", pargen);
        if (!access.empty()) dir.Write("NMEA_0183_Set_Access.xml", access);
        return w.FormShow();
    }
    void Fill(const std::vector<std::string>& rows)
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string> cells = Split(rows[i]);
            for (size_t c = 0; c < cells.size(); ++c)
                w.sga.Set_Cell(static_cast<int>(c) + 1, static_cast<int>(i) + 1, cells[c]);
        }
    }
    std::string Row(int r) const
    {
        std::string s = w.sga.Cell(Col_Enable, r);
        for (int c = Col_Sentence; c < Access_Col_Count; ++c) s += "|" + w.sga.Cell(c, r);
        return s;
    }
    std::string Saved() const { return Read_File(ws.File_NMEA_Access).value_or("<none>"); }
};

const std::string All_Ports = Ports_Xml("1", "1", "1");

}  // namespace

TEST(Set_Access_File, SavesUsedRowsByteExactAndReadsThemBack)
{
    TAccess_Window t;
    t.Show("", "");
    t.Fill({"Y|GGA|5|RS232| a<b & \"c\" ", "N|XDR| 3|rs485 2|x'y\t", "Y|$PJELA|10|RS485 / RS422|"});
    t.w.Btn_OKClick();
    ASSERT_TRUE(t.box.Errors.empty()) << t.box.Errors[0];
    EXPECT_EQ(t.w.Modal_Result, TModal_Result::OK);
    const std::string expected =
        "<NMEA_0183><NMEA_Listener>"
        "<row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\" a&lt;b &amp; &quot;c&quot; \"/>"
        "<row Enable=\"N\" Sentence=\"XDR\" Index=\" 3\" Serial_Channel=\"rs485 2\" Mnemonic=\"x'y&#09;\"/>"
        "<row Enable=\"Y\" Sentence=\"$PJELA\" Index=\"10\" Serial_Channel=\"RS485 / RS422\" Mnemonic=\"\"/>"
        "</NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.008-->";
    EXPECT_EQ(t.Saved(), expected);

    ASSERT_TRUE(t.w.FormShow());
    EXPECT_EQ(t.Row(1), "Y|GGA||RS232| a<b & \"c\" ");
    EXPECT_EQ(t.Row(2), "N|XDR|3|rs485 2|x'y\t");
    EXPECT_EQ(t.Row(3), "Y|$PJELA|10|RS485 / RS422|");
    EXPECT_EQ(t.Row(4), "Y||||");
}

TEST(Set_Access_File, EmptyTableSavesAnEmptyListener)
{
    TAccess_Window t;
    t.Show("", "");
    t.w.Btn_OKClick();
    EXPECT_EQ(t.Saved(), "<NMEA_0183><NMEA_Listener/></NMEA_0183><!--SW_VERSION = 1.008-->");
}

TEST(Set_Access_File, LoadingTransformsTheStoredTexts)
{
    TAccess_Window t;
    std::vector<std::string> rows = {
        Access_Row("N", "  xdr ", "2", "rs485 1", " m "),  // lower-case xdr keeps its Index, read-only
        Access_Row("Y", "XDR", " 4 ", " RS485 / rs422 ", ""),
        Access_Row("Y", "GGA", "7", "RS232", ""),  // an Index is only kept for XDR and $PJELA
        "<other Sentence=\"DBT\"/>",               // missing attributes keep the reset values
    };
    ASSERT_TRUE(t.Show("", Access_Xml(rows)));
    EXPECT_EQ(t.Row(1), "N|xdr|2|RS485 / RS422| m ");
    EXPECT_TRUE(t.w.sga.Read_Only(Col_Index, 1));
    EXPECT_EQ(t.Row(2), "Y|XDR|4|RS485 / RS422|");
    EXPECT_FALSE(t.w.sga.Read_Only(Col_Index, 2));
    EXPECT_EQ(t.Row(3), "Y|GGA||RS232|");
    EXPECT_EQ(t.Row(4), "Y|DBT|||");

    t.w.sga.Set_Cell(Col_Enable, 1, "Y");
    t.w.sga.Set_Cell(Col_Enable, 4, "N");
    t.w.Btn_OKClick();  // the lower-case xdr passes and is saved without its Index
    ASSERT_EQ(t.w.Modal_Result, TModal_Result::OK) << (t.box.Errors.empty() ? "" : t.box.Errors[0]);
    EXPECT_NE(t.Saved().find("<row Enable=\"Y\" Sentence=\"xdr\" Index=\"\" Serial_Channel=\"RS485 / RS422\""),
              std::string::npos);
}

TEST(Set_Access_File, TakesTheFirstHundredRowsOfALongerFile)
{
    TAccess_Window t;
    std::vector<std::string> rows;
    for (int i = 1; i <= 105; ++i) rows.push_back(Access_Row("Y", "GGA", "", "RS232", "m" + std::to_string(i)));
    ASSERT_TRUE(t.Show("", Access_Xml(rows)));
    EXPECT_TRUE(t.box.Errors.empty());
    EXPECT_EQ(t.Row(100), "Y|GGA||RS232|m100");
}

TEST(Set_Access_File, UnreadableFilesAreReportedAndLeaveTheTableReset)
{
    struct Case {
        const char* name;
        std::string pargen, access;
    };
    const Case cases[] = {
        {"malformed access file", "", "<NMEA_0183><NMEA_Listener>"},
        {"no NMEA_Listener", "", "<NMEA_0183><Other/></NMEA_0183>"},
        {"malformed ParGen.xml", "<Par_Gen>", Access_Xml({Access_Row("Y", "GGA", "", "RS232", "kept?")})},
    };
    for (const Case& c : cases) {
        TAccess_Window t;
        EXPECT_TRUE(t.Show("", Access_Xml({Access_Row("N", "RMC", "", "RS232", "old")})));
        EXPECT_EQ(t.w.Modal_Result, TModal_Result::None);
        EXPECT_FALSE(t.Show(c.pargen, c.access)) << c.name;
        // Closed at once: OK would overwrite the file that could not be read with the empty table.
        EXPECT_EQ(t.w.Modal_Result, TModal_Result::Cancel) << c.name;
        ASSERT_EQ(t.box.Errors.size(), 1u) << c.name;
        EXPECT_NE(t.box.Errors[0].find(c.pargen.empty() ? "NMEA_0183_Set_Access.xml" : "ParGen.xml"), std::string::npos)
            << c.name << ": " << t.box.Errors[0];
        EXPECT_EQ(t.Row(1), "Y||||") << c.name;
    }
}

TEST(Set_Access_File, WriteFailureKeepsTheWindowOpen)
{
    TAccess_Window t;
    t.Show("", "");
    t.ws.File_NMEA_Access = t.dir / "missing-folder/NMEA_0183_Set_Access.xml";
    t.w.Btn_OKClick();
    EXPECT_EQ(t.box.Errors.size(), 1u);
    EXPECT_EQ(t.w.Modal_Result, TModal_Result::None);
}

// Rows that someone else saved while the window was open are not overwritten without asking; the question names
// the file and the rows that differ. No loads the file's rows into the window, Cancel leaves the window as it is.
TEST(Set_Access_File, FileChangedOutsideIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const std::string outside =
        "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/>"
        "<row Enable=\"Y\" Sentence=\"RMC\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183>";
    for (const TAnswer answer : {TAnswer::Cancel, TAnswer::No, TAnswer::Yes}) {
        TAccess_Window t;
        t.Show("", "<NMEA_0183><NMEA_Listener/></NMEA_0183>");
        t.Fill({"Y|GGA||RS232|", "Y|DBT||RS232|", "Y|HDT||RS232|"});
        t.dir.Write("NMEA_0183_Set_Access.xml", outside);
        t.box.Answer = answer;
        t.w.Btn_OKClick();
        EXPECT_EQ(t.box.Questions, std::vector<std::string>{t.lang[45] + "\n" + t.ws.File_NMEA_Access +
                                                            "\nThe file and this window differ in: row 2, row 3\n" + t.lang[924]});
        EXPECT_EQ(t.box.Defaults, std::vector<TAnswer>{TAnswer::Cancel});
        const bool overwritten = answer == TAnswer::Yes;
        EXPECT_EQ(t.w.Modal_Result, overwritten ? TModal_Result::OK : TModal_Result::None);
        EXPECT_EQ(t.Saved().find("DBT") != std::string::npos, overwritten) << t.Saved();
        EXPECT_EQ(t.Row(2), answer == TAnswer::No ? "Y|RMC||RS232|" : "Y|DBT||RS232|");
    }
}

TEST(Set_Access_Check, ValidationCases)
{
    const std::string E = "Error row ";
    const std::string Bad_Sentence = "!! Sentence must be valid. Select from List";
    const std::string Bad_Serial = "!! Serial Channel must be valid. Select from List";
    const std::string Bad_Index = "!! Index Must be Between 1 and 10";
    const std::string Dup = "!! Sentence and Serial Channel cannot be equal. See rows ";
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string message;  // empty: valid
    };
    const Case cases[] = {
        {"three rows", {"Y|GGA||RS232|a", "Y|RMC||rs232|b", "Y|DBT||RS485 2|c"}, ""},
        {"unknown sentence", {"Y|GGA||RS232|", "Y|FOO||RS232|"}, E + "2" + Bad_Sentence},
        {"disabled rows are not checked", {"N|FOO||RS999|", "n|BAR|||"}, ""},
        {"serial channel unknown", {"Y|GGA||RS999|"}, E + "1" + Bad_Serial},
        {"serial channel empty", {"Y|GGA|||"}, E + "1" + Bad_Serial},
        {"first failing row wins", {"Y|GGA||RS232|", "Y|GSA||x|", "Y|FOO||RS232|"}, E + "2" + Bad_Serial},
        {"index 0", {"Y|XDR|0|RS232|"}, E + "1" + Bad_Index},
        {"index 11", {"Y|XDR|11|RS232|"}, E + "1" + Bad_Index},
        {"index abc", {"Y|XDR|abc|RS232|"}, E + "1" + Bad_Index},
        {"index empty", {"Y|$PJELA||RS232|"}, E + "1" + Bad_Index},
        {"index trailing blank", {"Y|XDR|3 |RS232|"}, E + "1" + Bad_Index},
        {"index leading blank, lower-case xdr", {"Y| xdr | 10|RS232|"}, ""},
        {"same sentence and channel", {"Y|GGA||RS232|a", "Y|gga||rs232 |b"}, E + "1" + Dup + "2"},
        {"one of them disabled", {"Y|GGA||RS232|a", "N|GGA||RS232|a"}, ""},
        {"first equal pair", {"Y|RMC||RS232|", "Y|GGA||RS232|", "Y|GGA||RS232|", "Y|RMC||RS232|"}, E + "1" + Dup + "4"},
        {"xdr differing index", {"Y|XDR|1|RS232|", "Y|XDR|2|RS232|"}, ""},
        {"xdr same index", {"Y|XDR|3|RS232|", "Y|XDR|3|RS232|"}, E + "1" + Dup + "2"},
        {"xdr index trimmed", {"Y|XDR| 3|RS232|", "Y|XDR|3|RS232|"}, E + "1" + Dup + "2"},
        {"stale index of a GGA row is not saved", {"Y|GGA|3|RS232|", "Y|GGA||RS232|"}, E + "1" + Dup + "2"},
        {"lower-case xdr, same Index cell", {"Y|xdr|2|RS232|", "Y|XDR|2|RS232|"}, E + "1" + Dup + "2"},
        {"lower-case xdr rows both saved without Index", {"Y|xdr|1|RS232|", "Y|Xdr|2|RS232|"}, E + "1" + Dup + "2"},
        {"rows below the first empty sentence", {"Y|GGA||RS232|", "Y|RMC||RS232|", "Y|DBT||RS232|", "Y||||", "Y|GSA||RS232|"}, E + "4" + Bad_Sentence},
        {"text left in an empty-sentence row", {"Y|GGA||RS232|", "N|||| note"}, E + "2" + Bad_Sentence},
        {"only blanks and Enable below", {"Y|GGA||RS232|", "N||| |  ", "N||||"}, ""},
        {"row checks come first", {"Y|FOO||RS232|", "Y||||x"}, E + "1" + Bad_Sentence},
    };
    for (const Case& c : cases) {
        TAccess_Window t;
        t.Show("", "");
        t.Fill(c.rows);
        const bool ok = t.w.Controllo_dati();
        EXPECT_EQ(ok, c.message.empty()) << c.name;
        const std::vector<std::string> expected = c.message.empty() ? std::vector<std::string>{} : std::vector{c.message};
        EXPECT_EQ(t.box.Errors, expected) << c.name;
        t.box.Errors.clear();
        t.w.Btn_OKClick();
        EXPECT_EQ(t.Saved() != "<none>", ok) << c.name << ": saved only when valid";
    }
}

TEST(Set_Access_Check, SerialChannelsFollowParGen)
{
    struct Case {
        const char* name;
        std::string pargen;
        int bits;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"no ParGen.xml", "", 7, {"RS232", "RS485 / RS422", "RS485 2"}},
        {"RS485 2 off", Ports_Xml("1", "1", "0"), 3, {"RS232", "RS485 / RS422"}},
        {"only exactly 0 clears", Ports_Xml(" 0", "false", "0"), 3, {"RS232", "RS485 / RS422"}},
        {"missing elements", "<Par_Gen><RS485_1_ENABLE>0</RS485_1_ENABLE></Par_Gen>", 5, {"RS232", "RS485 2"}},
        {"declaration before the root", "<?xml version=\"1.0\"?><!--x-->" + Ports_Xml("0", "0", "1"), 4, {"RS485 2"}},
    };
    for (const Case& c : cases) {
        TAccess_Window t;
        ASSERT_TRUE(t.Show(c.pargen, Access_Xml({Access_Row("Y", "GGA", "", "RS485 2", ""), Access_Row("Y", "RMC", "", "RS485 1", "")})))
            << c.name;
        EXPECT_EQ(t.w.Enable_Serial, c.bits) << c.name;
        EXPECT_EQ(t.w.sga.Column(Col_Serial_Channel).Items, c.items) << c.name;
        EXPECT_EQ(t.w.sga.Cell(Col_Serial_Channel, 1), "RS485 2") << c.name;  // loads even when its port is off
        EXPECT_EQ(t.w.sga.Cell(Col_Serial_Channel, 2), "RS485 / RS422") << c.name;
        const bool ok = t.w.Controllo_dati();
        const bool expect_ok = (c.bits & 6) == 6;
        EXPECT_EQ(ok, expect_ok) << c.name;
        if (!ok && (c.bits & 4) == 0) {
            EXPECT_EQ(t.box.Errors.at(0), "Error row 1!! Serial Channel must be valid. Select from List") << c.name;
        }
    }
}

TEST(Set_Access_Check, SerialChannelTexts)
{
    for (auto [in, out] : {std::pair{"rs485 1", "RS485 / RS422"}, {" RS485 / rs422 ", "RS485 / RS422"}, {"rs232", "rs232"},
                           {"RS485 2 ", "RS485 2 "}, {"", ""}})
        EXPECT_EQ(TFNMEA_0183_Set_Access::Get_Serial_Channel(in), out) << in;
}

TEST(Set_Access_Window, TextsHintsAndDesign)
{
    TAccess_Window t;
    t.ws.SW_Code = "RO40210";
    t.w.FormCreate();
    EXPECT_EQ(t.w.Form.Caption, "Definition of NMEA 0183 Sentences");
    EXPECT_EQ(t.w.L_SW_Code.Caption, "RO40210");
    EXPECT_EQ(t.w.Form.Client_Width * 1000 + t.w.Form.Client_Height, 750337);
    std::string headers, widths;
    for (int c = 0; c < Access_Col_Count; ++c) {
        headers += t.w.sga.Cell(c, 0) + "|";
        widths += std::to_string(t.w.sga.Column(c).Width) + " ";
    }
    EXPECT_EQ(headers, "N|Enable|Sentence|Index|Serial Channel|Mnemonic|");
    EXPECT_EQ(widths, "40 50 120 120 120 275 ");
    EXPECT_EQ(t.w.Btn_PasteRow.Hint, "Paste the Copied Fields in the Selected Row");
    EXPECT_EQ(t.w.sgaGridHint(0, 3), "Insert the Index of Sentence, between 1 and 10");
    EXPECT_EQ(t.w.sgaGridHint(1, 3), "");
    EXPECT_EQ(t.w.sgaGridHint(0, 0), "");
    EXPECT_TRUE(t.w.sga.Is_Check_Column(Col_Enable));
    EXPECT_EQ(t.w.sga.Column(Col_Sentence).Items, Offered_Sentences());
}

TEST(Set_Access_Window, IndexCellFollowsTheSentence)
{
    TAccess_Window t;
    t.Show("", "");
    t.Fill({"Y|GGA|||"});
    EXPECT_TRUE(t.w.sga.Read_Only(Col_Index, 1));
    t.w.sga.Set_Cell(Col_Sentence, 1, "XDR");
    t.w.sgaComboChange(Col_Sentence, 1, "XDR");
    EXPECT_FALSE(t.w.sga.Read_Only(Col_Index, 1));
    t.w.sgaComboChange(Col_Serial_Channel, 1, "GGA");
    EXPECT_FALSE(t.w.sga.Read_Only(Col_Index, 1));
    t.w.sgaComboChange(Col_Sentence, 1, "xdr");
    EXPECT_TRUE(t.w.sga.Read_Only(Col_Index, 1));
}

TEST(Set_Access_Window, RowButtons)
{
    TAccess_Window t;
    t.Show("", "");
    t.Fill({"Y|GGA||RS232|a", "N|XDR|2|RS232|b", "Y|RMC||RS232|c"});
    t.w.Enable_Index_Cell();

    t.w.sga.Set_Current(2, 1);
    t.box.Answers = {TAnswer::No, TAnswer::Yes};
    t.w.Btn_DelRowClick();
    EXPECT_EQ(t.Row(1), "Y|GGA||RS232|a");
    t.w.Btn_DelRowClick();
    EXPECT_EQ(t.box.Questions, (std::vector<std::string>{"Are you sure to delete the Row number 1",
                                                          "Are you sure to delete the Row number 1"}));
    EXPECT_EQ(t.box.Defaults, (std::vector<TAnswer>{TAnswer::No, TAnswer::No}));  // Yes destroys the row
    EXPECT_EQ(t.Row(1), "N|XDR|2|RS232|b");
    EXPECT_FALSE(t.w.sga.Read_Only(Col_Index, 1));  // cell settings follow the moved row
    EXPECT_TRUE(t.w.sga.Read_Only(Col_Index, 2));
    EXPECT_EQ(t.Row(100), "||||");
    EXPECT_EQ(t.w.sga.Cell(Col_N, 2), "2");

    t.w.Btn_InsRowClick();
    EXPECT_EQ(t.Row(1), "Y||||");
    EXPECT_EQ(t.Row(2), "N|XDR|2|RS232|b");
    EXPECT_FALSE(t.w.sga.Read_Only(Col_Index, 2));

    t.w.Btn_PasteRowClick();
    EXPECT_EQ(t.box.Errors, (std::vector<std::string>{"Error!!! Copy a valid row before Paste it"}));
    t.w.sga.Set_Current(3, 2);
    t.w.Btn_CopyRowClick();
    EXPECT_TRUE(t.w.Do_Copy_Listener);
    t.w.sga.Set_Current(3, 1);
    t.w.Btn_PasteRowClick();  // row 1 holds only its check box: no question
    EXPECT_EQ(t.box.Questions.size(), 2u);
    EXPECT_EQ(t.Row(1), "N|XDR|2|RS232|b");
    EXPECT_FALSE(t.w.sga.Read_Only(Col_Index, 1));

    t.w.FormShow();
    EXPECT_FALSE(t.w.Do_Copy_Listener);
}

TEST(Set_Access_Window, EnterAndHeaderDoubleClickFollowThePreferences)
{
    TAccess_Window t;
    t.Show("", "");
    int fitted = -1;
    t.w.sga.On_Auto_Size = [&](int col) { fitted = col; };
    t.w.sga.Set_Current(Col_Mnemonic, 100);
    EXPECT_FALSE(t.w.sgaKeyPress(Key_Enter));
    t.w.sgaDblClickCell(0, 4);
    EXPECT_EQ(fitted, -1);
    t.ws.Enable_Jump_Field_Tables = t.ws.Double_Click_Auto_Size = true;
    EXPECT_TRUE(t.w.sgaKeyPress(Key_Enter));
    EXPECT_EQ(t.w.sga.Col() * 1000 + t.w.sga.Row(), 1001);
    t.w.sgaDblClickCell(0, 4);
    EXPECT_EQ(fitted, 4);
}

TEST(Set_Access_Usage, FigureFromTheCurrentRows)
{
    const std::string rs232 = Ports_Xml("1", "0", "0");
    struct Case {
        const char* name;
        std::string pargen;
        std::vector<std::string> rows;
        std::string text;
        bool over;
    };
    const Case cases[] = {
        {"one GGA row", rs232, {"Y|GGA||RS232|"}, "PROFINET data used: 39 of 1439 bytes", false},
        {"GGA and DBT", All_Ports, {"Y|GGA||RS232|", "Y|DBT||RS485 2|"}, "PROFINET data used: 60 of 1439 bytes", false},
        {"port disabled", rs232, {"Y|GGA||RS232|", "Y|DBT||RS485 2|"}, "PROFINET data used: 39 of 1439 bytes", false},
        {"row disabled", All_Ports, {"N|GGA||RS232|", "Y|DBT||RS232|"}, "PROFINET data used: 21 of 1439 bytes", false},
        {"no ParGen.xml enables no port", "", {"Y|GGA||RS232|"}, "PROFINET data used: 0 of 1439 bytes", false},
        {"rows below the first empty sentence", All_Ports, {"Y|DBT||RS232|", "Y||||", "Y|GGA||RS232|"}, "PROFINET data used: 21 of 1439 bytes", false},
        {"smaller data area", "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE><PROFINET_NUM_BYTES>50</PROFINET_NUM_BYTES></Par_Gen>",
         {"Y|GGA||RS232|", "Y|DBT||RS232|"}, "PROFINET data used: 60 of 50 bytes", true},
        {"exactly full", "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE><PROFINET_NUM_BYTES>$27</PROFINET_NUM_BYTES></Par_Gen>",
         {"Y|GGA||RS232|"}, "PROFINET data used: 39 of 39 bytes", false},
        {"unreadable size", "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE><PROFINET_NUM_BYTES>12a</PROFINET_NUM_BYTES></Par_Gen>",
         {"Y|DBT||RS232|"}, "PROFINET data used: 21 of 1439 bytes", false},
    };
    for (const Case& c : cases) {
        TAccess_Window t;
        t.Show(c.pargen, "");
        t.Fill(c.rows);
        t.w.Refresh_Usage();
        EXPECT_EQ(t.w.L_Usage.Caption, c.text) << c.name;
        EXPECT_EQ(t.w.Usage().Over, c.over) << c.name;
    }
}

TEST(Set_Access_Usage, FollowsEveryEditedCell)
{
    TAccess_Window t;
    t.Show(All_Ports, "");
    const struct { int Col; const char* Text; const char* Usage; bool Index_Read_Only; } edits[] = {
        {Col_Sentence, "XDR", "PROFINET data used: 0 of 1439 bytes", false},  // no channel yet
        {Col_Serial_Channel, "RS232", "PROFINET data used: 26 of 1439 bytes", false},
        {Col_Sentence, "GGA", "PROFINET data used: 39 of 1439 bytes", true},
        {Col_Enable, "N", "PROFINET data used: 0 of 1439 bytes", true},
    };
    for (const auto& e : edits) {
        t.w.sga.Set_Cell(e.Col, 1, e.Text);
        t.w.sgaCellEdited(e.Col, 1);
        EXPECT_EQ(t.w.L_Usage.Caption, e.Usage) << e.Text;
        EXPECT_EQ(t.w.sga.Read_Only(Col_Index, 1), e.Index_Read_Only) << e.Text;
    }
}

TEST(Set_Access_Usage, FollowsLoadingAndRowOperations)
{
    TAccess_Window t;
    t.Show(All_Ports, Access_Xml({Access_Row("Y", "GGA", "", "RS232", ""), Access_Row("Y", "DBT", "", "RS232", "")}));
    EXPECT_EQ(t.w.L_Usage.Caption, "PROFINET data used: 60 of 1439 bytes");
    t.w.sga.Set_Current(2, 1);
    t.w.Btn_DelRowClick();
    EXPECT_EQ(t.w.L_Usage.Caption, "PROFINET data used: 21 of 1439 bytes");
}

TEST(Set_Access_Usage, OverfullTableAsksBeforeSaving)
{
    const std::string small = "<Par_Gen><RS232_ENABLE>1</RS232_ENABLE><PROFINET_NUM_BYTES>20</PROFINET_NUM_BYTES></Par_Gen>";
    const std::string ask = "The chosen sentences need more bytes than the PROFINET data holds. Save anyway?";
    for (TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
        TAccess_Window t;
        t.Show(small, "");
        t.Fill({"Y|DBT||RS232|"});
        t.box.Answers = {answer};
        t.w.Btn_OKClick();
        EXPECT_EQ(t.box.Questions, std::vector{ask});
        EXPECT_EQ(t.w.Modal_Result, answer == TAnswer::Yes ? TModal_Result::OK : TModal_Result::None);
        EXPECT_EQ(t.Saved() != "<none>", answer == TAnswer::Yes);
    }
    TAccess_Window t;  // validation comes first: an invalid table asks nothing
    t.Show(small, "");
    t.Fill({"Y|DBT||RS485 9|"});
    t.w.Btn_OKClick();
    EXPECT_TRUE(t.box.Questions.empty());
    EXPECT_EQ(t.box.Errors.size(), 1u);
}

TEST(Set_Access_Window, CancelAsksBeforeThrowingAwayChangedRows)
{
    const std::string ask = "Do you want to exit without saving changes?";
    const std::string file = Access_Xml({Access_Row("Y", "GGA", "", "RS232", "")});
    const struct { const char* Name; std::function<void(TAccess_Window&)> Change; bool Asks; } cases[] = {
        {"nothing changed", [](TAccess_Window&) {}, false},
        {"a row typed", [](TAccess_Window& t) { t.Fill({"Y|GGA||RS232|", "Y|DBT||RS232|"}); }, true},
        {"a row deleted", [](TAccess_Window& t) { t.w.sga.Set_Current(2, 1); t.w.Btn_DelRowClick(); }, true},
        {"changed and changed back", [](TAccess_Window& t) { t.Fill({"N"}); t.Fill({"Y"}); }, false},
    };
    for (const auto& c : cases)
        for (TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
            TAccess_Window t;
            t.Show(All_Ports, file);
            c.Change(t);
            t.box.Questions.clear();
            t.box.Answers = {answer};
            t.w.Btn_CancelClick();
            EXPECT_EQ(t.box.Questions, c.Asks ? std::vector{ask} : std::vector<std::string>{}) << c.Name;
            if (c.Asks) {
                EXPECT_EQ(t.box.Defaults.back(), TAnswer::No) << c.Name;
            }
            const bool closes = !c.Asks || answer == TAnswer::Yes;
            EXPECT_EQ(t.w.Modal_Result, closes ? TModal_Result::Cancel : TModal_Result::None) << c.Name;
            EXPECT_EQ(t.Saved(), file) << c.Name;
        }
}
