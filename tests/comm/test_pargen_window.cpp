// Tests of the communication settings window: the panels, the fields, their limits and the save.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "comm/UParGen_Window.h"
#include "comm/pargen_fixture.h"
#include "support/Test_Fakes.h"
#include "support/Test_Temp_Dir.h"
#include "support/Typed_Change.h"

namespace {

class ParGen_Window : public testing::Test {
protected:
    ParGen_Window() : window(workspace, strings, box)
    {
        Load_Default_Strings(strings);
        workspace.SW_Code = "RO40210";
        workspace.File_ParGen = dir / "ParGen.xml";
        box.Answer = TAnswer::No;
        window.FormCreate();
    }
    void TearDown() override
    {
        // The window never warns, and asks Yes/No except when its file changed outside (Yes/No/Cancel).
        EXPECT_TRUE(box.Warnings.empty());
        for (size_t i = 0; i < box.Questions.size(); ++i)
            EXPECT_EQ(box.With_Cancel[i], box.Questions[i].starts_with(strings[45])) << box.Questions[i];
    }

    int Index(const char* name) { return TFParGen::Control_Index(name); }
    TControl& C(const char* name) { return window.Control(name); }
    void Type(const char* name, const std::string& text) { window.On_Change(Index(name), Typed_Change(C(name).Caption, text)); }
    std::string File() { return Read_File(workspace.File_ParGen).value_or("(no file)"); }

    TTemp_Dir dir;
    TWorkspace workspace;
    TLang_Strings strings;
    TFake_Message_Box box;
    TFParGen window;
};

const char* const Off_With_DHCP[] = {
    "E_PROFINET_IP1", "E_PROFINET_IP2", "E_PROFINET_IP3", "E_PROFINET_IP4", "E_PROFINET_SM1",
    "E_PROFINET_SM2", "E_PROFINET_SM3", "E_PROFINET_SM4", "E_PROFINET_GAT1", "E_PROFINET_GAT2",
    "E_PROFINET_GAT3", "E_PROFINET_GAT4", "CB_PROFINET_EN_GAT",
};

}  // namespace

TEST_F(ParGen_Window, PanelsAreStackedWithCaptionsComposedOnce)
{
    const struct { const char* Caption; int Top, Height; } expected[] = {
        {"1. Ethernet Connection", 0, 206}, {"2.  PROFINET ", 206, 178}, {"3.  RS232 ", 384, 151},
        {"4.  RS485 1 ", 535, 151}, {"5.  RS485 2 ", 686, 151},
    };
    for (size_t p = 0; p < std::size(expected); ++p) {
        EXPECT_EQ(window.Panels[p].Caption, expected[p].Caption);
        EXPECT_EQ(window.Panels[p].Top, expected[p].Top) << p;
        EXPECT_EQ(window.Panels[p].Height, expected[p].Height) << p;
    }
    EXPECT_EQ(window.Form.Caption, "Set Communication");
    EXPECT_EQ(window.L_SW_Code.Caption, "RO40210");

    strings.Set(406, "PROFINET-X");
    strings.Set(400, "Kommunikation");
    strings.Set(1130, "Primaerer DNS");
    strings.Set(420, "Erstes Byte");
    strings.Set(405, "Abbrechen-Hinweis");
    window.Set_Lang();
    EXPECT_EQ(window.Panels[1].Caption, "2.  PROFINET ");
    EXPECT_EQ(window.Form.Caption, "Kommunikation");
    EXPECT_EQ(C("L_EthConn_Pri_DNS").Caption, "Primaerer DNS");
    EXPECT_EQ(C("E_PROFINET_GAT1").Hint, "Erstes Byte");
    EXPECT_EQ(window.Btn_Cancel.Hint, "Abbrechen-Hinweis");
}

TEST_F(ParGen_Window, CollapsedPanelsShowTheirHeaderAndTheOthersFollow)
{
    auto tops = [&] {
        std::vector<int> t;
        for (const TParGen_Panel_State& p : window.Panels) t.push_back(p.Top);
        return t;
    };
    const struct { int Toggle; std::vector<int> Tops; int Height_Of_Toggled; } steps[] = {
        {1, {0, 206, 230, 381, 532}, 24},
        {0, {0, 24, 48, 199, 350}, 24},
        {4, {0, 24, 48, 199, 350}, 24},  // the last panel moves nothing
        {1, {0, 24, 202, 353, 504}, 178},
        {0, {0, 206, 384, 535, 686}, 206},
    };
    for (const auto& s : steps) {
        window.Panel_Toggle(s.Toggle);
        EXPECT_EQ(tops(), s.Tops) << s.Toggle;
        EXPECT_EQ(window.Panels[s.Toggle].Height, s.Height_Of_Toggled) << s.Toggle;
    }
    // The state outlives a showing: the next one starts with the panels as the user left them.
    EXPECT_FALSE(window.Panels[4].Expanded);
    window.FormShow();
    EXPECT_FALSE(window.Panels[4].Expanded);
    EXPECT_EQ(window.Panels[4].Height, 24);
}

TEST_F(ParGen_Window, FieldsCarryTheirTextsAndElements)
{
    const struct { const char* Name; const char* Caption; const char* Hint; const char* Element; } rows[] = {
        {"E_EthConn_Device_Name", "", "Insert the Device Name (hostname)", "Eth_Conn_Device_Name"},
        {"CB_EthConn_En_DHCP_WiFi", "Obtain an IP Address Automatically (DHCP for Wi-Fi Connection)",
         "Obtain an IP Address Automatically from server DHCP for the connection via Wi-Fi", "Eth_Conn_DHCP_WiFi"},
        {"E_EthConn_Pri_DNS_IP1", "8", "Insert First byte of Primary DNS", "Eth_Conn_Primary_DNS1"},
        {"E_EthConn_Sec_DNS_IP4", "4", "Insert Fourth byte of Secondary DNS", "Eth_Conn_Secondary_DNS4"},
        {"E_PROFINET_IP4", "10", "Insert fourth byte of IP Address", "PROFINET_IP4"},
        {"E_PROFINET_SM1", "255", "Insert first byte of SubNet Mask", "PROFINET_SM1"},
        {"CB_PROFINET_EN_GAT", "GATEWAY", "Enable/disable the Default Gateway", "PROFINET_EN_GAT"},
        {"E_PROFINET_GAT3", "0", "Insert third byte of Default Gateway", "PROFINET_GAT3"},
        {"E_PROFINET_Num_Byte", "1439", "Number of PROFINET Bytes used. From 1 to 1439", "PROFINET_NUM_BYTES"},
        {"CB_RS232_Enable", "Enable RS232", "Enable/Disable the RS232 port", "RS232_ENABLE"},
        {"CB_RS485_1_Parity", "", "Select the Parity of RS485 1 Port (Default NONE)", "RS485_1_PARITY"},
        {"CB_RS485_2_Stop_Bits", "", "Select the Stop Bits of RS485 2 Port (Default 1)", "RS485_2_STOP_BITS"},
        {"L_RS485_2_Baud", "Baudrate", "", nullptr},
        {"L_PROFINET_IP_Dot3", ".", "", nullptr},
    };
    const std::vector<TParGen_Control_Def>& defs = ParGen_Controls();
    for (const auto& r : rows) {
        const int i = Index(r.Name);
        ASSERT_GE(i, 0) << r.Name;
        EXPECT_EQ(window.Controls[i].Caption, r.Caption) << r.Name;
        EXPECT_EQ(window.Controls[i].Hint, r.Hint) << r.Name;
        EXPECT_EQ(defs[i].Element, r.Element ? Find_ParGen_Element(r.Element) : nullptr) << r.Name;
    }
    // Every element has exactly one field.
    for (const TParGen_Element& e : ParGen_Elements)
        EXPECT_EQ(std::count_if(defs.begin(), defs.end(), [&](const TParGen_Control_Def& d) { return d.Element == &e; }), 1)
            << e.Name;
    EXPECT_EQ(C("CB_RS485_1_Baud").Items, (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(C("CB_RS232_Stop_Bits").Items, (std::vector<std::string>{"1 bit", "2 bits"}));
}

TEST_F(ParGen_Window, ShowWithoutFileGivesDefaultsAndNoChange)
{
    Type("E_PROFINET_IP1", "1");
    window.FormShow();
    EXPECT_TRUE(box.Errors.empty());
    EXPECT_FALSE(window.Is_Change);
    EXPECT_EQ(window.Collect(), TComm_Settings{});
    EXPECT_TRUE(C("CB_RS485_2_Enable").Checked);
    EXPECT_EQ(C("CB_RS232_Baud").Item_Index, 2);
    EXPECT_EQ(C("E_PROFINET_IP1").Caption, "192");
}

// The keyboard starts in the first field that takes input, whatever the field had it when the window closed.
TEST_F(ParGen_Window, ShowPutsTheKeyboardInTheFirstEdit)
{
    window.Focused = Index("E_PROFINET_IP2");
    window.FormShow();
    EXPECT_EQ(window.Focused, Index("E_EthConn_Device_Name"));
}

TEST_F(ParGen_Window, DhcpOverCableGreysTheProfinetAddressOnly)
{
    const int dhcp = Index("CB_EthConn_En_DHCP_Cable");
    for (bool on : {true, false}) {
        window.On_Click(dhcp, on);
        for (size_t i = 0; i < window.Controls.size(); ++i) {
            const std::string& name = ParGen_Controls()[i].Name;
            const bool greyable = std::find(std::begin(Off_With_DHCP), std::end(Off_With_DHCP), name) != std::end(Off_With_DHCP);
            EXPECT_EQ(window.Controls[i].Enabled, !(on && greyable)) << name << " dhcp " << on;
        }
    }
    // The state in the file counts at every showing, and OK still checks the greyed address.
    dir.Write("ParGen.xml", "<Par_Gen><Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable><PROFINET_IP1>256</PROFINET_IP1></Par_Gen>");
    window.FormShow();
    EXPECT_FALSE(C("E_PROFINET_SM4").Enabled);
    EXPECT_TRUE(C("E_PROFINET_Name_Station").Enabled);
    window.Btn_OKClick();
    EXPECT_EQ(box.Errors, std::vector<std::string>{"Error PROFINET!! IP Address 1 must be between 0 and 255"});
    EXPECT_EQ(window.Modal_Result, TModal_Result::None);
}

TEST_F(ParGen_Window, DotMovesAlongItsChainAndIsAlwaysDiscarded)
{
    const struct { const char* From; const char* To; } cases[] = {
        {"E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2"}, {"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
        {"E_EthConn_Sec_DNS_IP4", nullptr},                 {"E_PROFINET_IP3", "E_PROFINET_IP4"},
        {"E_PROFINET_IP4", "E_PROFINET_SM1"},               {"E_PROFINET_SM4", "E_PROFINET_GAT1"},
        {"E_PROFINET_GAT4", nullptr},
    };
    for (const auto& c : cases) {
        window.Focused = Index(c.From);
        EXPECT_FALSE(window.KeyPress(Index(c.From), U'.')) << c.From;
        EXPECT_EQ(window.Focused, c.To ? Index(c.To) : Index(c.From)) << c.From;
        EXPECT_TRUE(window.KeyPress(Index(c.From), U'a')) << c.From;
    }
    // A next field that cannot take the focus keeps it where it is.
    C("E_PROFINET_GAT1").Visible = false;
    window.Focused = Index("E_PROFINET_SM4");
    EXPECT_FALSE(window.KeyPress(window.Focused, U'.'));
    EXPECT_EQ(window.Focused, Index("E_PROFINET_SM4"));
    // Outside the byte fields a dot is an ordinary character.
    EXPECT_TRUE(window.KeyPress(Index("E_PROFINET_Name_Station"), U'.'));
}

TEST_F(ParGen_Window, EditLimitsAndLowerCase)
{
    const std::string e_acute = "\xC3\xA9", clef = "\xF0\x9D\x84\x9E";  // one and two UTF-16 code units
    std::string many_acute, expected_acute;
    for (int i = 0; i < 32; ++i) many_acute += e_acute;
    for (int i = 0; i < 31; ++i) expected_acute += e_acute;
    const struct { const char* Field; std::string Typed, Shown; } cases[] = {
        {"E_PROFINET_Name_Station", "PLC-Unit.A", "plc-unit.a"},
        {"E_PROFINET_Name_Station", "abcdefghijklmnop", "abcdefghijklmno"},
        {"E_PROFINET_Name_Station", "abcdefghijklmn" + clef, "abcdefghijklmn"},
        {"E_EthConn_Device_Name", many_acute, expected_acute},
        {"E_EthConn_Device_Name", "Host-A", "Host-A"},
        {"E_PROFINET_Num_Byte", std::string(40, '9'), std::string(40, '9')},
        {"E_PROFINET_IP1", "AbC", "AbC"},
    };
    for (const auto& c : cases) {
        Type(c.Field, c.Typed);
        EXPECT_EQ(C(c.Field).Caption, c.Shown) << c.Field << " " << c.Typed;
    }
    EXPECT_TRUE(window.Is_Change);
}

TEST_F(ParGen_Window, LimitsCutWhatIsTypedNeverALoadedText)
{
    const std::string long_name(40, 'h'), a14(14, 'a');
    const std::string clef = "\xF0\x9D\x84\x9E", e_grave = "\xC3\xA8", e_acute = "\xC3\xA9";  // clef: 2 UTF-16 units
    TComm_Settings stored;
    stored.Eth_Conn_Device_Name = long_name;
    stored.PROFINET_NAME_STATION = "over-fifteen-chars";
    ASSERT_TRUE(Save_ParGen(stored, workspace.File_ParGen));
    window.FormShow();
    EXPECT_EQ(C("E_EthConn_Device_Name").Caption, long_name);
    const struct { const char* Field; std::string Before, Typed, Shown; } cases[] = {
        {"E_EthConn_Device_Name", long_name, long_name + "x", long_name},            // a key at the end
        {"E_EthConn_Device_Name", long_name, "x" + long_name, long_name},            // a key at the start
        {"E_EthConn_Device_Name", long_name, std::string(39, 'h'), std::string(39, 'h')},  // shortening is fine
        {"E_PROFINET_Name_Station", "over-fifteen-chars", "over-fifteen-charsX", "over-fifteen-chars"},
        {"E_PROFINET_Name_Station", "ab", "aXXXXXXXXXXXXXXXXXXb", "axxxxxxxxxxxxxb"},  // a paste cut to fit
        {"E_PROFINET_Name_Station", "abcdefghijklmn", "abcdefghijklm" + clef + "n", "abcdefghijklmn"},
        // What was typed shares its first byte with the character after it: never half a character.
        {"E_PROFINET_Name_Station", a14 + e_acute, a14 + e_grave + e_acute, a14 + e_acute},
    };
    for (const auto& c : cases) {
        C(c.Field).Caption = c.Before;
        Type(c.Field, c.Typed);
        EXPECT_EQ(C(c.Field).Caption, c.Shown) << c.Field << " " << c.Typed;
    }
}

TEST_F(ParGen_Window, LowerCaseActsOnTheTypedLettersOnly)
{
    const std::string A_umlaut = "\xC3\x84", a_umlaut = "\xC3\xA4";
    const struct { std::string Before, Typed; std::optional<size_t> Cursor; std::string Shown; } cases[] = {
        {"PLC-A", "PLC-Ax", std::nullopt, "PLC-Ax"},            // a loaded name keeps its case
        {"PLC-A", "PLC-AX", std::nullopt, "PLC-Ax"},
        {"PLC-A", "X", std::nullopt, "x"},                      // typed over the whole text
        {"plant", "plant" + A_umlaut, std::nullopt, "plant" + a_umlaut},  // beyond ASCII too
        {"aA", "aAA", 2, "aaA"},                                // the cursor tells which A is new
        {"aA", "aAA", 3, "aAa"},
    };
    for (const auto& c : cases) {
        C("E_PROFINET_Name_Station").Caption = c.Before;
        window.On_Change(Index("E_PROFINET_Name_Station"), Typed_Change(C("E_PROFINET_Name_Station").Caption, c.Typed, c.Cursor));
        EXPECT_EQ(C("E_PROFINET_Name_Station").Caption, c.Shown) << c.Before << " -> " << c.Typed;
    }
}

TEST_F(ParGen_Window, OkSavesOnlyAValidRecord)
{
    window.FormShow();
    Type("E_PROFINET_IP2", "abc");
    Type("E_PROFINET_Num_Byte", "0");
    window.Btn_OKClick();
    EXPECT_EQ(box.Errors, std::vector<std::string>{"Error PROFINET!! IP Address 2 must be between 0 and 255"});
    EXPECT_EQ(window.Modal_Result, TModal_Result::None);
    EXPECT_EQ(C("E_PROFINET_IP2").Caption, "abc");
    EXPECT_FALSE(File_Exists(workspace.File_ParGen));

    // Fields that are not checked are saved as they stand: gateway bytes with the gateway off, the
    // lists of a disabled port; and the Wi-Fi flag.
    box.Errors.clear();
    Type("E_PROFINET_IP2", "168");
    Type("E_PROFINET_Num_Byte", "1439");
    Type("E_PROFINET_GAT1", "abc");
    window.On_Click(Index("CB_RS232_Enable"), false);
    window.On_Change(Index("CB_RS232_Parity"), 2);
    window.On_Click(Index("CB_EthConn_En_DHCP_WiFi"), true);
    window.Btn_OKClick();
    EXPECT_TRUE(box.Errors.empty());
    EXPECT_EQ(window.Modal_Result, TModal_Result::OK);
    const std::string file = File();
    for (const char* part : {"<PROFINET_GAT1>abc</PROFINET_GAT1>", "<RS232_ENABLE>0</RS232_ENABLE>",
                             "<RS232_PARITY>EVEN</RS232_PARITY>", "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"})
        EXPECT_NE(file.find(part), std::string::npos) << part;
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_TRUE(box.Questions.empty());

    // Shown as stored, and written back unchanged by the next OK.
    window.FormShow();
    EXPECT_TRUE(C("CB_EthConn_En_DHCP_WiFi").Checked);
    EXPECT_EQ(C("E_PROFINET_GAT1").Caption, "abc");
    EXPECT_EQ(window.Modal_Result, TModal_Result::None);
    window.Btn_OKClick();
    EXPECT_EQ(File(), file);
}

TEST_F(ParGen_Window, WriteFailureKeepsTheWindowOpen)
{
    workspace.File_ParGen = Join_Path(dir / "gone", "ParGen.xml");
    window.FormShow();
    window.Btn_OKClick();
    ASSERT_EQ(box.Errors.size(), 1u);
    EXPECT_NE(box.Errors[0].find("ParGen.xml"), std::string::npos);
    EXPECT_EQ(window.Modal_Result, TModal_Result::None);
}

// A file that someone else wrote while the window was open is not overwritten without asking. The question names
// the file and the settings in which it differs from the window; Yes overwrites, No loads the file's values into
// the window, Cancel (the default) goes back to the window as it was.
TEST_F(ParGen_Window, FileChangedOutsideIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const std::string shown = "<Par_Gen><PROFINET_IP4>10</PROFINET_IP4><RS232_ENABLE>1</RS232_ENABLE></Par_Gen>";
    const std::string outside = "<Par_Gen><PROFINET_IP4>99</PROFINET_IP4><RS232_ENABLE>1</RS232_ENABLE></Par_Gen>";
    const std::string outside_more =
        "<Par_Gen><PROFINET_IP3>5</PROFINET_IP3><PROFINET_IP4>99</PROFINET_IP4><RS232_ENABLE>1</RS232_ENABLE></Par_Gen>";
    const std::string ask = strings[45] + "\n" + workspace.File_ParGen + "\nThe file and this window differ in: ";
    const std::string answers = "\nYes overwrites the file with this window's values, No loads the file's values into this window, "
                                "Cancel goes back to the window.";
    const struct {
        const char* what;
        const char* at_showing;  // nullptr: no file
        const char* meanwhile;   // nullptr: left as it was
        TAnswer answer;
        std::string differences;  // "": not asked
        bool saved;
        const char* ip4_after;    // the window's PROFINET_IP4 afterwards
    } cases[] = {
        {"unchanged", shown.c_str(), nullptr, TAnswer::No, "", true, "20"},
        {"none, still none", nullptr, nullptr, TAnswer::No, "", true, "20"},
        {"changed, back to the window", shown.c_str(), outside.c_str(), TAnswer::Cancel, "PROFINET_IP4", false, "20"},
        {"changed, load the file", shown.c_str(), outside_more.c_str(), TAnswer::No, "PROFINET_IP3, PROFINET_IP4", false, "99"},
        {"changed, overwrite", shown.c_str(), outside.c_str(), TAnswer::Yes, "PROFINET_IP4", true, "20"},
        {"made meanwhile, back to the window", nullptr, outside.c_str(), TAnswer::Cancel, "PROFINET_IP4", false, "20"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(To_Path(workspace.File_ParGen));
        if (c.at_showing) dir.Write("ParGen.xml", c.at_showing);
        window.FormShow();
        Type("E_PROFINET_IP4", "20");
        if (c.meanwhile) dir.Write("ParGen.xml", c.meanwhile);
        box = TFake_Message_Box{};
        box.Answer = c.answer;
        window.Btn_OKClick();
        const bool asked = !c.differences.empty();
        EXPECT_EQ(box.Questions, asked ? std::vector<std::string>{ask + c.differences + answers} : std::vector<std::string>{}) << c.what;
        if (asked) {
            EXPECT_EQ(box.Defaults, std::vector<TAnswer>{TAnswer::Cancel}) << c.what;
            EXPECT_EQ(box.With_Cancel, std::vector<bool>{true}) << c.what;
        }
        EXPECT_EQ(window.Modal_Result, c.saved ? TModal_Result::OK : TModal_Result::None) << c.what;
        EXPECT_EQ(File().find("<PROFINET_IP4>20<") != std::string::npos, c.saved) << c.what << ": " << File();
        if (!c.saved) {
            EXPECT_EQ(File(), c.meanwhile) << c.what;
        }
        EXPECT_EQ(C("E_PROFINET_IP4").Caption, c.ip4_after) << c.what;
    }
    // Once loaded, the file's values are what OK compares with: no second question.
    dir.Write("ParGen.xml", shown);
    window.FormShow();
    dir.Write("ParGen.xml", outside);
    box = TFake_Message_Box{};
    box.Answer = TAnswer::No;
    window.Btn_OKClick();
    ASSERT_EQ(box.Questions.size(), 1u);
    box = TFake_Message_Box{};
    window.Btn_OKClick();
    EXPECT_TRUE(box.Questions.empty());
    EXPECT_EQ(window.Modal_Result, TModal_Result::OK);
}

TEST_F(ParGen_Window, HandEditedNameOfStationIsRefusedAtOk)
{
    const struct { const char* Name; const char* Error; } cases[] = {
        {"plc&#1;", "This text holds a character that cannot be saved: PROFINET_NAME_STATION"},
        {"station-of-22-letters", "PROFINET Name of Station: The name is too long."},  // more than the image keeps
        // The window lower-cases what is typed, not what the PROFINET rules refuse.
        {"plant_a.line 7", "Not a valid name of station: only a-z, 0-9, \"-\" and \".\" may be used"},
        {"\xCE\xA9mega", "Not a valid name of station: only a-z, 0-9, \"-\" and \".\" may be used"},
        {"port-123", "Not a valid name of station: it has the form of a port name (port-xyz or port-xyz-abcde)"},
    };
    for (const auto& c : cases) {
        const std::string hand_edited = std::string("<Par_Gen><PROFINET_NAME_STATION>") + c.Name + "</PROFINET_NAME_STATION></Par_Gen>";
        dir.Write("ParGen.xml", hand_edited);
        box.Errors.clear();
        window.FormShow();
        window.Btn_OKClick();
        EXPECT_EQ(box.Errors, std::vector<std::string>{c.Error});
        EXPECT_EQ(window.Modal_Result, TModal_Result::None);
        EXPECT_EQ(File(), hand_edited);
    }
}

TEST_F(ParGen_Window, MalformedFileIsReportedAndFieldsStay)
{
    dir.Write("ParGen.xml", "<Par_Gen><PROFINET_IP1>10</PROFINET_IP1></Par_Gen>");
    window.FormShow();
    Type("E_PROFINET_IP2", "77");
    dir.Write("ParGen.xml", "<Par_Gen><PROFINET_IP1>11</PROFINET_IP1>");
    window.FormShow();
    ASSERT_EQ(box.Errors.size(), 1u);
    EXPECT_NE(box.Errors[0].find("ParGen.xml"), std::string::npos);
    EXPECT_EQ(C("E_PROFINET_IP1").Caption, "10");
    EXPECT_EQ(C("E_PROFINET_IP2").Caption, "77");
}

TEST_F(ParGen_Window, DiscardingChangesAsksFirst)
{
    dir.Write("ParGen.xml", "<Par_Gen><PROFINET_IP1>10</PROFINET_IP1></Par_Gen>");
    const std::string before = File();
    window.FormShow();
    window.Btn_CancelClick();
    EXPECT_EQ(window.Modal_Result, TModal_Result::Cancel);
    EXPECT_TRUE(box.Questions.empty());

    const std::string question = "Do you want to exit without saving changes?";
    for (bool close_box : {false, true}) {
        window.FormShow();
        Type("E_PROFINET_IP1", "12");
        box.Answers = {TAnswer::No, TAnswer::Yes};
        box.Questions.clear();
        box.Defaults.clear();
        auto try_close = [&] {
            if (close_box) return window.FormCloseQuery();
            window.Btn_CancelClick();
            return window.Modal_Result != TModal_Result::None;
        };
        EXPECT_FALSE(try_close()) << close_box;
        EXPECT_EQ(window.Modal_Result, TModal_Result::None);
        EXPECT_TRUE(try_close()) << close_box;
        EXPECT_EQ(window.Modal_Result, TModal_Result::Cancel);
        EXPECT_EQ(box.Questions, (std::vector<std::string>{question, question}));
        EXPECT_EQ(box.Defaults, (std::vector<TAnswer>{TAnswer::No, TAnswer::No}));
    }
    EXPECT_EQ(File(), before);
    window.FormShow();
    EXPECT_EQ(C("E_PROFINET_IP1").Caption, "10");
    EXPECT_FALSE(window.Is_Change);
}

TEST(ParGen_Window_Rules, WheelResizeAndActivate)
{
    const struct { int Delta; bool Over; int Lines_Per_Notch; TWheel_Scroll Expected; } wheel[] = {
        {120, true, 3, {true, 3, true}}, {-120, true, 3, {true, 3, false}},
        {120, true, 0, {true, 0, true}}, {-120, false, 3, {false, 0, false}},
    };
    for (const auto& w : wheel) {
        TWheel_Scroll r = TFParGen::FormMouseWheel(w.Delta, w.Over, w.Lines_Per_Notch);
        EXPECT_EQ(r.Handled, w.Expected.Handled);
        EXPECT_EQ(r.Lines, w.Expected.Lines);
        if (r.Lines > 0) {
            EXPECT_EQ(r.Up, w.Expected.Up);
        }
    }
    EXPECT_EQ(TFParGen::FormActivate(-30), 0);
    EXPECT_EQ(TFParGen::FormActivate(40), 40);
}

TEST_F(ParGen_Window, SaysWhileTheConfigurationHasNoParGenThatItsImageEnablesNoPort)
{
    window.Set_Lang();
    window.FormShow();
    EXPECT_TRUE(window.L_No_File.Visible);
    EXPECT_NE(window.L_No_File.Caption.find("no ParGen.xml"), std::string::npos) << window.L_No_File.Caption;
    window.Btn_OKClick();
    ASSERT_NE(File(), "(no file)");
    window.FormShow();
    EXPECT_FALSE(window.L_No_File.Visible);
}
