// Tests of the update window's logic: the address, the echo check, the wait for the update tool, its cancel.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "Build_Settings.h"
#include "dcp/Dcp_Test_Support.h"
#include "device/Boot_Test_Support.h"
#include "device/UBoot.h"
#include "device/UDevice_Search.h"
#include "outputs/UBank_Decode.h"
#include "outputs/UBoot_Job.h"
#include "outputs/USaveBincc.h"
#include "device/Window_Test.h"
#include "support/Test_Fakes.h"

namespace {

class Boot : public TWindow_Test {
protected:
    TFake_Launcher launcher;
    TFake_Modal_Shower shower;
    std::unique_ptr<TScripted_Echo> echo = std::make_unique<TScripted_Echo>(time, std::vector<TEcho_Answer>{Answered});
    std::unique_ptr<TFBoot> boot;

    void SetUp() override
    {
        ws.Last_IP_Address = "127.0.0.1";
        ASSERT_TRUE(Force_Dirs(ws.Master_Dir));
        Write_Test_File(Firmware_File_Path(ws), "firmware");  // the default option sends it
        Make_Window();
    }
    void Make_Window()
    {
        boot = std::make_unique<TFBoot>(ws, texts, TBoot_Services{*echo, time, time, time, boxes, launcher, shower});
        boot->FormShow();
    }
    void Script(std::vector<TEcho_Answer> answers, bool usable = true)
    {
        echo = std::make_unique<TScripted_Echo>(time, std::move(answers), usable);
        Make_Window();
    }
    void Address(const std::vector<std::string>& parts)
    {
        boot->E_IP1.Caption = parts[0];
        boot->E_IP2.Caption = parts[1];
        boot->E_IP3.Caption = parts[2];
        boot->E_IP4.Caption = parts[3];
    }
    std::string Job_Path() const { return dir / "Ethernet_Update.xml"; }
    // The address the configuration's image gives the device.
    std::string Configured_Address() const
    {
        const TBank_Contents c = Decode_Bank_Image(Build_Bank_Image(ws).Bytes);
        return std::to_string(c.IP[0]) + "." + std::to_string(c.IP[1]) + "." + std::to_string(c.IP[2]) + "." + std::to_string(c.IP[3]);
    }
};

std::vector<std::string> Split_Address(const std::string& address)
{
    std::vector<std::string> parts(1);
    for (char ch : address)
        if (ch == '.') parts.emplace_back();
        else parts.back() += ch;
    return parts;
}

std::vector<std::string> Edits(const TFBoot& b)
{
    return {b.E_IP1.Caption, b.E_IP2.Caption, b.E_IP3.Caption, b.E_IP4.Caption};
}

// Every element of the tree as "path=text" in document order; "!attributes" marks an element that has any.
void Flatten(pugi::xml_node node, const std::string& path, std::vector<std::string>& out)
{
    for (pugi::xml_node e : node.children()) {
        if (e.type() != pugi::node_element) continue;
        std::string p = path + "/" + e.name();
        if (e.first_attribute()) out.push_back(p + "!attributes");
        if (e.first_child() && e.first_child().type() == pugi::node_element) Flatten(e, p, out);
        else out.push_back(p + "=" + e.text().get());
    }
}

std::vector<std::string> Operation(bool firmware, const std::string& file, bool read_back, bool goto_app_after)
{
    const std::string o = "/Ethernet_Update/Operations/Operation/";
    return {o + "Ope_Protection_Enabled=",
            o + "Ope_GoToBoot_Before=0",
            o + "Ope_GoToApp_Before=0",
            o + "Ope_IP_Address=",
            o + "Ope_Port=2008",
            o + "Ope_Port_Sec=2007",
            o + "Ope_Erase_Memory=0",
            o + "Ope_FileName=" + file,
            o + "Ope_Start_Address=" + (firmware ? "0x8000" : "0x68000"),
            o + "Ope_Memory_Type=0",
            o + "Ope_Bank_Type=" + (firmware ? "1" : "2"),
            o + "Ope_Read_Back=" + (read_back ? "1" : "0"),
            o + "Ope_Write_CSS=" + (firmware ? "1" : "0"),
            o + "Ope_Address_CSS=" + (firmware ? "0x78100" : "0x50100"),
            o + "Ope_Command_CSS=0x0B",
            o + "Ope_GoToApp_After=" + (goto_app_after ? "1" : "0")};
}

}  // namespace

TEST_F(Boot, FormShowTakesTheWorkspace)
{
    ws.Last_IP_Address = "127.0.0.7";
    ws.Update_Option = 2;
    ws.Read_Back = false;
    boot->FormShow();
    EXPECT_EQ(Edits(*boot), (std::vector<std::string>{"127", "0", "0", "7"}));
    EXPECT_EQ(boot->CB_Update_Options.Items, (std::vector<std::string>{texts[815], texts[816], texts[817]}));
    EXPECT_EQ(boot->CB_Update_Options.Item_Index, 2);
    EXPECT_FALSE(boot->CB_Update_Option_Read_Back.Checked);
    EXPECT_EQ(boot->Focused, &boot->E_IP1);
    EXPECT_EQ(boot->Form.Caption, texts[802]);
    EXPECT_EQ(boot->E_IP3.Hint, texts[823]);
    EXPECT_EQ(boot->L_SW_Code.Caption, "RO40210");
    EXPECT_EQ(boot->Form.Client_Width, 449);
    EXPECT_EQ(boot->Form.Client_Height, 69 + 49 + 72 + 40);
    EXPECT_EQ(boot->P_Button.Top, 69 + 49 + 72);
}

TEST_F(Boot, AnAddressThatDoesNotParseLeavesTheEdits)
{
    for (const char* stored : {"127.0.7", "", "1.2.3.256"}) {
        ws.Last_IP_Address = "127.0.0.7";
        boot->FormShow();
        ws.Last_IP_Address = stored;
        boot->FormShow();
        EXPECT_EQ(Edits(*boot), (std::vector<std::string>{"127", "0", "0", "7"})) << stored;
    }
    ws.Last_IP_Address = "1.2";
    TFBoot fresh(ws, texts, TBoot_Services{*echo, time, time, time, boxes, launcher, shower});
    fresh.FormShow();
    EXPECT_EQ(Edits(fresh), (std::vector<std::string>{"0", "0", "0", "0"}));
}

TEST_F(Boot, DotMovesToTheNextEditAndIsNotEntered)
{
    TControl* edits[] = {&boot->E_IP1, &boot->E_IP2, &boot->E_IP3, &boot->E_IP4};
    for (int i = 0; i < 4; ++i) {
        boot->Focused = edits[i];
        EXPECT_FALSE(boot->KeyPress(*edits[i], '.'));
        EXPECT_EQ(boot->Focused, edits[i < 3 ? i + 1 : 3]) << i;
        EXPECT_TRUE(boot->KeyPress(*edits[i], '7'));
        EXPECT_TRUE(boot->KeyPress(*edits[i], ' '));
    }
    boot->E_IP3.Enabled = false;
    boot->Focused = &boot->E_IP2;
    EXPECT_FALSE(boot->KeyPress(boot->E_IP2, '.'));
    EXPECT_EQ(boot->Focused, &boot->E_IP2);
}

TEST_F(Boot, ReachabilityCheck)
{
    struct Case {
        const char* what;
        std::vector<TEcho_Answer> script;
        bool result;
        int ping_res;
        size_t echoes;
    } cases[] = {
        {"answered twice", {Answered}, true, 1, 2},
        {"answered late but within 400 ms", {TEcho_Answer{false, 390}}, true, 1, 2},
        {"answered, silent, answered", {Answered, Silent, Answered}, true, 1, 3},
        {"replies without data", {TEcho_Answer{false, 100, 0}}, false, 2, 51},
        {"answered once, then silent", {Answered, Silent}, false, 2, 14},
        {"silent for 5 s", {Silent}, false, 2, 13},
        {"reply after the 400 ms", {TEcho_Answer{false, 420}}, false, 2, 13},
    };
    for (const Case& c : cases) {
        Script(c.script);
        Address({"127", "0", "0", "1"});
        const uint64_t start = time.now;
        EXPECT_EQ(boot->Send_Ping(), c.result) << c.what;
        EXPECT_EQ(boot->ping_res, c.ping_res) << c.what;
        EXPECT_EQ(echo->Hosts.size(), c.echoes) << c.what;
        EXPECT_EQ(echo->Hosts.front(), "127.0.0.1");
        EXPECT_EQ(echo->Data.front(), "abcdefghijklmnopqrstuvwa");
        EXPECT_EQ(echo->Sequences.front(), 0u);
        if (!c.result) {
            EXPECT_GT(time.now - start, 5000u) << c.what;
        }
        EXPECT_LT(time.now - start, 5000u + 420u) << c.what;
    }
}

// The echo goes to the four numbers the address parser read, whatever way they were typed; a text it
// refuses sends nothing.
TEST_F(Boot, EchoTargetIsBuiltFromTheParsedNumbers)
{
    struct Case {
        std::vector<std::string> edits;
        const char* target;  // nullptr: nothing sent
    } cases[] = {
        {{"127", "0", "0", "1"}, "127.0.0.1"},
        {{"127", "000", "00", "001"}, "127.0.0.1"},
        {{" 127", "0 ", "0", "$0A"}, "127.0.0.10"},
        {{"127", "0", "0", "256"}, nullptr},
        {{"127", "0", "0", "1.2"}, nullptr},
    };
    for (const Case& c : cases) {
        Script({Answered});
        Address(c.edits);
        EXPECT_EQ(boot->Send_Ping(), c.target != nullptr) << c.edits[3];
        if (c.target) {
            ASSERT_FALSE(echo->Hosts.empty());
            EXPECT_EQ(echo->Hosts.front(), c.target);
        } else {
            EXPECT_TRUE(echo->Hosts.empty()) << c.edits[3];
            EXPECT_EQ(boot->ping_res, 0);
        }
    }
}

TEST_F(Boot, UnusableAddressFailsAtOnce)
{
    Script({Answered}, false);
    boot->ping_res = 7;
    EXPECT_FALSE(boot->Send_Ping());
    EXPECT_EQ(boot->ping_res, 0);
}

// Cancel in the wait asks the tool to stop once the user confirms (text 860, which says that what the device has
// taken stays, No the default); the wait then goes on.
TEST_F(Boot, CancelInTheWaitAsksTheToolToStopWhenConfirmed)
{
    for (TAnswer answer : {TAnswer::Yes, TAnswer::No}) {
        launcher.Started.clear();
        launcher.Stop_Requests = 0;
        launcher.Running_Polls = 20;
        boxes = TFake_Message_Box{};
        boxes.Answers = {TAnswer::Yes, answer};  // the update's question, then the cancel's
        time.Stop_Clicks = 1;
        Address({"127", "0", "0", "1"});
        boot->Btn_UpdateClick();
        ASSERT_EQ(launcher.Started.size(), 1u);
        ASSERT_EQ(boxes.Questions.size(), 2u);
        EXPECT_EQ(boxes.Questions[1], "Cancel the update? What the device has already taken stays; what it has not taken keeps its "
                                      "previous image.");
        EXPECT_EQ(boxes.Defaults[1], TAnswer::No);
        EXPECT_EQ(launcher.Stop_Requests, answer == TAnswer::Yes ? 1 : 0);
        EXPECT_FALSE(boot->Busy);
    }
}

// Every update is asked about once, No the default: which device, what goes to it, whether it is read back.
TEST_F(Boot, EveryUpdateIsAskedAboutFirst)
{
    ASSERT_TRUE(Write_Project_Bank_File(ws, Build_Bank_Image(ws).Bytes));
    const std::string firmware = "the firmware " + Firmware_File_Path(ws), configuration = "the configuration " + Bank_File_Path(ws);
    const std::string change = "\nThe device will change its address from 127.0.0.1 to " + Configured_Address() + ".";
    struct Case {
        int option;
        bool read_back;
        std::string written;
    } cases[] = {
        {0, true, firmware + " and " + configuration + "\nRead back and compared afterwards." + change},
        {1, false, firmware + "\nNot read back."},
        {2, false, configuration + "\nNot read back." + change},
    };
    for (const Case& c : cases) {
        for (TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
            boxes = TFake_Message_Box{};
            boxes.Answer = answer;
            launcher.Started.clear();
            Address({"127", "000", "0", "1"});
            boot->CB_Update_Options.Item_Index = c.option;
            boot->CB_Update_Option_Read_Back.Checked = c.read_back;
            boot->Btn_UpdateClick();
            ASSERT_EQ(boxes.Questions.size(), 1u) << c.option;
            EXPECT_EQ(boxes.Questions[0], "Update this converter?\nConverter: 127.0.0.1\nWritten: " + c.written) << c.option;
            EXPECT_EQ(boxes.Defaults[0], TAnswer::No);
            EXPECT_FALSE(boxes.With_Cancel[0]);
            EXPECT_EQ(launcher.Started.size(), answer == TAnswer::Yes ? 1u : 0u) << c.option;
            EXPECT_EQ(File_Exists(Job_Path()), answer == TAnswer::Yes) << c.option;
            std::error_code ec;
            std::filesystem::remove(To_Path(Job_Path()), ec);
        }
    }
}

// The image carries the configuration's address and name of station: where the device has others (its address is
// the one the update goes to, its name the one the search's list told), the question says it will change them.
TEST_F(Boot, TheQuestionSaysWhatTheDeviceWillChange)
{
    Write_Test_File(ws.File_ParGen, ParGen_Xml({{"PROFINET_IP1", "127"}, {"PROFINET_IP2", "0"}, {"PROFINET_IP3", "0"},
                                                {"PROFINET_IP4", "20"}, {"PROFINET_NAME_STATION", "plant-a"}}));
    ASSERT_TRUE(Write_Project_Bank_File(ws, Build_Bank_Image(ws).Bytes));
    struct Case {
        const char* what;
        std::string address;
        std::optional<std::string> searched_name;  // the list's name for the device at searched_address
        std::string searched_address;
        std::string converter, change;  // the question's line on the device, and on what it changes ("": none)
    } cases[] = {
        {"the same address, name not known", "127.0.0.20", std::nullopt, "", "127.0.0.20", ""},
        {"the same address and name", "127.0.0.20", "plant-a", "127.0.0.20", "127.0.0.20, name of station \"plant-a\"", ""},
        {"another name", "127.0.0.20", "plant-b", "127.0.0.20", "127.0.0.20, name of station \"plant-b\"",
         "The device will change its name of station from \"plant-b\" to \"plant-a\"."},
        {"another address and name", "127.0.0.30", "plant-b", "127.0.0.30", "127.0.0.30, name of station \"plant-b\"",
         "The device will change its address from 127.0.0.30 to 127.0.0.20 and its name of station from \"plant-b\" to \"plant-a\"."},
        {"another address, the list's device elsewhere", "127.0.0.30", "plant-b", "127.0.0.31", "127.0.0.30",
         "The device will change its address from 127.0.0.30 to 127.0.0.20."},
        {"a device without a name", "127.0.0.20", "", "127.0.0.20", "127.0.0.20, name of station \"\"",
         "The device will change its name of station from \"\" to \"plant-a\"."},
    };
    for (const Case& c : cases) {
        boxes = TFake_Message_Box{};
        boxes.Answer = TAnswer::No;
        boot->CB_Update_Options.Item_Index = 2;
        boot->CB_Update_Option_Read_Back.Checked = false;
        boot->Searched_Address = c.searched_address;
        boot->Searched_Name_Of_Station = c.searched_name;
        Address(Split_Address(c.address));
        boot->Btn_UpdateClick();
        ASSERT_EQ(boxes.Questions.size(), 1u) << c.what;
        const std::string& q = boxes.Questions[0];
        EXPECT_NE(q.find("\nConverter: " + c.converter + "\n"), std::string::npos) << c.what << ": " << q;
        const std::string last = q.substr(q.rfind('\n') + 1);
        EXPECT_EQ(last, c.change.empty() ? "Not read back." : c.change) << c.what;
    }
}

// Without a search, the device's name of station is asked by an Identify on the interface whose subnet holds the
// device's address; no other interface is sent anything.
TEST_F(Boot, TheNameOfStationIsAskedOnTheInterfaceThatReachesTheDevice)
{
    Write_Test_File(ws.File_ParGen, ParGen_Xml({{"PROFINET_IP1", "127"}, {"PROFINET_IP2", "0"}, {"PROFINET_IP3", "0"},
                                                {"PROFINET_IP4", "9"}, {"PROFINET_NAME_STATION", "plant-a"}}));
    ASSERT_TRUE(Write_Project_Bank_File(ws, Build_Bank_Image(ws).Bytes));
    struct Case {
        const char* what;
        std::string address;
        std::string converter, last_line;
        size_t frames_sent;
    } cases[] = {
        {"on the subnet", "127.0.0.9", "127.0.0.9, name of station \"plant-b\"",
         "The device will change its name of station from \"plant-b\" to \"plant-a\".", 1},
        {"elsewhere", "127.0.1.9", "127.0.1.9", "The device will change its address from 127.0.1.9 to 127.0.0.9.", 0},
    };
    for (const Case& c : cases) {
        TFake_Network network{time};
        network.Interfaces = {{"eth1", {0x02, 0, 0, 0, 0, 0x10}, "127.5.0.1", true, {{"127.5.0.1", "255.255.255.0"}}},
                              {"veth-s", Our_Mac, "127.0.0.1", true, {{"127.0.0.1", "255.255.255.0"}}}};
        network.Wire.Answer = Devices_Answer({{Converter(9, "plant-b", {127, 0, 0, 9}), 10}});
        TFDevice_Search search{ws, texts, {{network, time, time, boxes}, shower}};
        boot->Device_Search = &search;
        boxes = TFake_Message_Box{};
        boxes.Answer = TAnswer::No;
        boot->CB_Update_Options.Item_Index = 2;
        boot->CB_Update_Option_Read_Back.Checked = false;
        Address(Split_Address(c.address));
        boot->Btn_UpdateClick();
        ASSERT_EQ(boxes.Questions.size(), 1u) << c.what;
        const std::string& q = boxes.Questions[0];
        EXPECT_NE(q.find("\nConverter: " + c.converter + "\n"), std::string::npos) << c.what << ": " << q;
        EXPECT_EQ(q.substr(q.rfind('\n') + 1), c.last_line) << c.what;
        EXPECT_EQ(network.Opened, c.frames_sent ? std::vector<std::string>{"veth-s"} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(network.Wire.Sent.size(), c.frames_sent) << c.what;
        boot->Device_Search = nullptr;
    }
}

// Once the tool has run an update, Enter (which closed the tool's window) no longer starts one: the keyboard and
// the default go to Cancel until the window is shown again. A check that failed leaves them where they were.
TEST_F(Boot, AfterAnUpdateEnterDoesNotStartAnother)
{
    EXPECT_EQ(boot->Default_Button, &boot->Btn_Update);
    Script({Silent});
    Address({"127", "0", "0", "1"});
    boot->Btn_UpdateClick();
    EXPECT_EQ(boot->Default_Button, &boot->Btn_Update);
    Script({Answered});
    boxes.Answer = TAnswer::No;
    boot->Btn_UpdateClick();
    EXPECT_EQ(boot->Default_Button, &boot->Btn_Update) << "declined: nothing ran";
    boxes.Answer = TAnswer::Yes;
    boot->Btn_UpdateClick();
    ASSERT_EQ(launcher.Started.size(), 1u);
    EXPECT_EQ(boot->Default_Button, &boot->Btn_Cancel);
    EXPECT_EQ(boot->Focused, &boot->Btn_Cancel);
    boot->FormShow();
    EXPECT_EQ(boot->Default_Button, &boot->Btn_Update);
    EXPECT_EQ(boot->Focused, &boot->E_IP1);
}

TEST_F(Boot, UpdateRunsTheToolAfterAnAnsweredCheck)
{
    ws.Last_IP_Address = "127.0.0.9";
    Address({"127", "0", "0", "1"});
    boot->CB_Update_Options.Item_Index = 1;
    boot->CB_Update_Option_Read_Back.Checked = false;
    boot->Btn_UpdateClick();
    EXPECT_TRUE(boxes.Errors.empty());
    EXPECT_TRUE(boxes.Warnings.empty());
    EXPECT_EQ(ws.Last_IP_Address, "127.0.0.1");
    EXPECT_EQ(ws.Update_Option, 1);
    EXPECT_FALSE(ws.Read_Back);
    EXPECT_TRUE(File_Exists(Job_Path()));
    ASSERT_EQ(launcher.Started.size(), 1u);
    EXPECT_EQ(launcher.Started[0].Program, ws.Update_Tool);
    EXPECT_EQ(launcher.Started[0].Arguments, "");
    EXPECT_TRUE(launcher.Started[0].Show);
    EXPECT_TRUE(boot->Btn_Update.Enabled);
    EXPECT_FALSE(boot->Busy);
}

TEST_F(Boot, FailedChecksChangeNothing)
{
    struct Case {
        std::vector<TEcho_Answer> script;
        bool usable;
        bool warning;  // 836 as a warning, else 837 as an error
    } cases[] = {
        {{Silent}, true, true},
        {{Answered, Silent}, true, true},
        {{Answered}, false, false},
    };
    for (const Case& c : cases) {
        Script(c.script, c.usable);
        ws.Last_IP_Address = "127.0.0.9";
        Address({"127", "0", "0", "1"});
        boot->CB_Update_Options.Item_Index = 2;
        boxes = TFake_Message_Box{};
        boot->Btn_UpdateClick();
        EXPECT_EQ(boxes.Warnings, c.warning ? std::vector<std::string>{texts[836]} : std::vector<std::string>{});
        EXPECT_EQ(boxes.Errors, c.warning ? std::vector<std::string>{} : std::vector<std::string>{texts[837]});
        EXPECT_EQ(ws.Last_IP_Address, "127.0.0.9");
        EXPECT_EQ(ws.Update_Option, 0);
        EXPECT_FALSE(File_Exists(Job_Path()));
        EXPECT_TRUE(launcher.Started.empty());
    }
}

TEST_F(Boot, AMissingFirmwareFileIsNamedAndNothingIsSent)
{
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::remove(To_Path(Firmware_File_Path(ws)), ec));
    Address({"127", "0", "0", "1"});
    for (int option : {0, 1, 2}) {
        boxes = TFake_Message_Box{};
        boot->CB_Update_Options.Item_Index = option;
        boot->Btn_UpdateClick();
        const bool firmware = option != 2;
        EXPECT_EQ(boxes.Errors, firmware ? std::vector<std::string>{"The firmware file is missing: " + Firmware_File_Path(ws)}
                                         : std::vector<std::string>{});
        EXPECT_EQ(echo->Hosts.size(), firmware ? 0u : 2u) << option;
        EXPECT_EQ(launcher.Started.size(), firmware ? 0u : 1u) << option;
    }
}

// The tool's final report says per region what the device now holds: all of it stays in sight, the window
// growing by its lines.
TEST_F(Boot, TheToolsFinalReportStaysWithItsRegionLines)
{
    struct Case {
        const char* log;
        std::string shown;
    } cases[] = {
        {"Target: x\nResult: operation 2 (configuration) cancelled\nfirmware: new image\nconfiguration: previous image\n",
         "Result: operation 2 (configuration) cancelled\nfirmware: new image\nconfiguration: previous image"},
        {"Result: early\r\nStep\r\nResult: the update succeeded\r\n\r\n", "Result: the update succeeded"},
        {"no result line\nlast line", "last line"},
    };
    Address({"127", "0", "0", "1"});
    for (const Case& c : cases) {
        dir.Write("Ethernet_Update.log", c.log);
        boot->Btn_UpdateClick();
        EXPECT_EQ(boot->L_Result.Caption, c.shown);
        const int lines = static_cast<int>(std::count(c.shown.begin(), c.shown.end(), '\n')) + 1;
        EXPECT_EQ(boot->L_Result.Height, 16 * lines) << c.log;
        EXPECT_EQ(boot->Form.Client_Height, 69 + 49 + 72 + 40 + 16 * (lines - 1)) << c.log;
        EXPECT_EQ(boot->P_Button.Top + boot->P_Button.Height, boot->Form.Client_Height);
        EXPECT_GE(boot->P_Button.Top, boot->L_Result.Top + boot->L_Result.Height);
    }
}

TEST_F(Boot, TheToolsLastReportLineStaysUntilTheNextUpdate)
{
    const std::string log = dir.Write("Ethernet_Update.log", "Ethernet_Update: job x\r\nError: no answer\r\nResult: nothing was sent\r\n");
    Address({"127", "0", "0", "1"});
    launcher.Exit = 1;
    boot->Btn_UpdateClick();
    EXPECT_EQ(boot->L_Result.Caption, "Result: nothing was sent");
    EXPECT_EQ(boot->L_Result.Hint, log);
    EXPECT_FALSE(boot->Result_Ok);
    // The next update starts without it; a tool that ends well shows its line as a success.
    dir.Write("Ethernet_Update.log", "Result: the update succeeded");
    launcher.Exit = 0;
    time.During_Wait = [&] { EXPECT_EQ(boot->L_Result.Caption, ""); };
    boot->Btn_UpdateClick();
    time.During_Wait = nullptr;
    EXPECT_EQ(boot->L_Result.Caption, "Result: the update succeeded");
    EXPECT_TRUE(boot->Result_Ok);
}

TEST_F(Boot, JobFileThatCannotBeWrittenStartsNoTool)
{
    ws.Work_Dir = dir / "missing";
    Address({"127", "0", "0", "1"});
    boot->Btn_UpdateClick();
    EXPECT_EQ(boxes.Errors.size(), 1u);
    EXPECT_TRUE(launcher.Started.empty());
}

TEST_F(Boot, SecondClickDuringTheCheckStartsNothing)
{
    Script({Silent, Answered});
    Address({"127", "0", "0", "1"});
    int clicks = 0;
    time.During_Wait = [&] {
        if (clicks++ == 0) boot->Btn_UpdateClick();
        EXPECT_TRUE(boot->Busy);
        EXPECT_FALSE(boot->Btn_Update.Enabled);
    };
    boot->Btn_UpdateClick();
    time.During_Wait = nullptr;
    EXPECT_EQ(echo->Hosts.size(), 3u);
    EXPECT_EQ(launcher.Started.size(), 1u);
    EXPECT_TRUE(boot->Btn_Update.Enabled);
}

TEST_F(Boot, CancelIsRefusedWhileTheCheckAndTheToolRun)
{
    Script({TEcho_Answer{false, 30, 24}});
    Address({"127", "0", "0", "1"});
    bool during_check = false, during_tool = false;
    time.During_Wait = [&] {
        (launcher.Started.empty() ? during_check : during_tool) = true;
        EXPECT_FALSE(boot->Btn_Cancel.Enabled);
        boot->Btn_CancelClick();
        EXPECT_EQ(boot->Modal_Result, TModal_Result::None);
    };
    boot->Btn_UpdateClick();
    time.During_Wait = nullptr;
    EXPECT_TRUE(during_check && during_tool);
    EXPECT_EQ(launcher.Started.size(), 1u);
    EXPECT_TRUE(boot->Btn_Cancel.Enabled);
    boot->Btn_CancelClick();
    EXPECT_EQ(boot->Modal_Result, TModal_Result::Cancel);
}

TEST_F(Boot, JobTreeForEachOption)
{
    const std::string firmware = Join_Path(ws.Master_Dir, "Vez40210.sim");
    const std::string bank = Join_Path(Join_Path(ws.Project_Dir, "bin"), "bank.bin");
    struct Case {
        int option;
        bool read_back;
        std::vector<std::vector<std::string>> operations;
    } cases[] = {
        {0, true, {Operation(true, firmware, true, false), Operation(false, bank, true, true)}},
        {1, false, {Operation(true, firmware, false, true)}},
        {2, true, {Operation(false, bank, true, true)}},
    };
    for (const Case& c : cases) {
        Address({" 127", "0 ", "0", "<&>"});
        boot->CB_Update_Options.Item_Index = c.option;
        boot->CB_Update_Option_Read_Back.Checked = c.read_back;
        ASSERT_TRUE(boot->Compile_XML_Parameter());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(Job_Path().c_str()));
        std::vector<std::string> tree;
        Flatten(doc, "", tree);
        std::vector<std::string> expected = {
            "/Ethernet_Update/Version=1000",
            "/Ethernet_Update/Title=Korvane - RO40210 Ethernet Update",
            "/Ethernet_Update/IP_Address_Dev= 127.0 .0.<&>",
            "/Ethernet_Update/Application_Port=5000",
            "/Ethernet_Update/Boot_Port=2008",
            "/Ethernet_Update/Boot_Port_Sec=2007",
            "/Ethernet_Update/Address_Protection=0x78000",
            std::string("/Ethernet_Update/Protections/Protection=") + Build_Settings::Protection_Code,
        };
        for (const auto& op : c.operations) expected.insert(expected.end(), op.begin(), op.end());
        EXPECT_EQ(tree, expected) << "option " << c.option;
    }
}

// The window names the configuration it sends, in its header, in the language in use.
TEST_F(Boot, TheHeaderNamesTheConfigurationSent)
{
    EXPECT_EQ(boot->L_SW_Desc.Caption, texts[803] + ": P");
    ws.Project_Name.clear();
    boot->Set_Lang();
    EXPECT_EQ(boot->L_SW_Desc.Caption, texts[803]);
}
