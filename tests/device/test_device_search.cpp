// Tests of the search window: the interface choice, the answers listed, silence, refusals and the choice.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "dcp/Dcp_Test_Support.h"
#include "device/Boot_Test_Support.h"
#include "device/UBoot.h"
#include "device/UDevice_Search.h"
#include "device/Window_Test.h"
#include "platform/Executable_Path.h"

namespace {

std::string Right_Advice()
{
    return Raw_Right_Remedy() == TRaw_Right_Remedy::Set_Capability
               ? "Run the configurator as administrator, or give it the right once: sudo setcap cap_net_raw+ep " + Executable_Path().string()
               : "Install Npcap to search the network.";
}

class Device_Search : public TWindow_Test {
protected:
    TFake_Network network{time};
    std::vector<TMac_Address> signalled;
    TFake_Modal_Shower assign_shower;
    TFDevice_Search search{ws, texts, {{network, time, time, boxes}, assign_shower}};

    void SetUp() override
    {
        network.Interfaces = {{"eth1", {0x02, 0, 0, 0, 0, 0x10}, "", true, {}}, {"veth-s", Our_Mac, "10.0.0.1", true, {{"10.0.0.1", "255.255.255.0"}}}};
        network.Wire.Answer = Devices_Answer({{Converter(3, "conv-b", {10, 0, 0, 3}), 20}, {Converter(2, "conv-a", {10, 0, 0, 2}), 40}},
                                             &signalled);
        search.FormShow();
    }
    void Pick(int interface)
    {
        search.CB_Interface.Item_Index = interface;
        search.CB_InterfaceChange();
    }
};

TEST_F(Device_Search, NothingIsSentBeforeTheUserPicksAnInterface)
{
    EXPECT_EQ(search.CB_Interface.Items, (std::vector<std::string>{"eth1 (02:00:00:00:00:10)", "veth-s (10.0.0.1)"}));
    EXPECT_EQ(search.CB_Interface.Item_Index, -1);
    EXPECT_FALSE(search.Btn_Search.Enabled);
    search.Btn_SearchClick();
    EXPECT_TRUE(network.Opened.empty());
    EXPECT_TRUE(network.Wire.Sent.empty());
    EXPECT_EQ(search.Form.Caption, "Converters on the network");
    EXPECT_EQ(search.LV_Columns[0].Caption, "Name of Station");
}

TEST_F(Device_Search, PickingAnInterfaceListsTheAnswersAndOkChoosesAnAddress)
{
    Pick(1);
    EXPECT_EQ(network.Opened, std::vector<std::string>{"veth-s"});
    ASSERT_EQ(search.Rows.size(), 2u);
    EXPECT_EQ(search.Rows[0], (TFDevice_Search::TRow{"conv-b", "10.0.0.3", "02:00:00:00:00:03", "RA40210 (0x0A8C / 0x4021)"}));
    EXPECT_EQ(search.LV_Devices.Item_Index, 0);
    EXPECT_TRUE(search.L_Status.Caption.empty());

    search.LV_Devices.Item_Index = 1;
    search.LV_DevicesClick();
    search.Btn_FlashClick();
    EXPECT_EQ(signalled, std::vector<TMac_Address>{(TMac_Address{0x02, 0, 0, 0, 0, 2})});
    EXPECT_TRUE(boxes.Warnings.empty());
    EXPECT_EQ(search.L_Status.Caption, "The converter's LED is flashing.");
    search.LV_DevicesDblClick();
    EXPECT_EQ(search.Modal_Result, TModal_Result::OK);
    EXPECT_EQ(search.Chosen_Address, "10.0.0.2");

    // The pick is kept for the next showing, and nothing is sent until the user asks.
    const size_t sent = network.Wire.Sent.size();
    search.FormShow();
    EXPECT_EQ(search.CB_Interface.Item_Index, 1);
    EXPECT_TRUE(search.Rows.empty());
    EXPECT_EQ(network.Wire.Sent.size(), sent);
}

TEST_F(Device_Search, OtherDevicesAreMarkedAndNamesShownPrintable)
{
    TDcp_Device other = Converter(4, "plc\n\x1B[1m", {10, 0, 0, 4});
    other.Vendor_Text = "PLC";
    other.Device_Id = 0x0001;
    TDcp_Device anonymous = Converter(5, "", {10, 0, 0, 5});
    anonymous.Vendor_Text.clear();
    anonymous.Vendor_Id.reset();
    network.Wire.Answer = Devices_Answer({{Converter(3, "conv-b", {10, 0, 0, 3}), 10}, {other, 20}, {anonymous, 30}});
    Pick(1);
    ASSERT_EQ(search.Rows.size(), 3u);
    EXPECT_EQ(search.Rows[0][3], "RA40210 (0x0A8C / 0x4021)");
    EXPECT_EQ(search.Rows[1], (TFDevice_Search::TRow{"plc\\x0A\\x1B[1m", "10.0.0.4", "02:00:00:00:00:04", "PLC (0x0A8C / 0x0001) - other device"}));
    EXPECT_EQ(search.Rows[2][3], "other device");
}

TEST_F(Device_Search, SilenceAndRefusalAreTold)
{
    Pick(1);
    network.Wire.Answer = nullptr;  // the converter went away after the search
    search.Btn_FlashClick();
    EXPECT_EQ(search.L_Status.Caption, "No converter answered.");
    EXPECT_TRUE(boxes.Warnings.empty());

    Pick(1);
    EXPECT_EQ(search.L_Status.Caption, "No converter answered.");
    EXPECT_FALSE(search.Btn_OK.Enabled);
    EXPECT_FALSE(search.Btn_Flash.Enabled);
    search.Btn_OKClick();
    EXPECT_EQ(search.Modal_Result, TModal_Result::None);

    network.Wire.Send_Error = "Network is down";
    search.Btn_SearchClick();
    EXPECT_TRUE(search.L_Status.Caption.empty());  // not sent is not "nobody answered"
    network.Refusal = "veth-s: No such device";
    search.Btn_SearchClick();
    network.Refusal = "Operation not permitted";  // the right is missing: how to get it follows
    network.Right_Missing = true;
    search.Btn_SearchClick();
    EXPECT_EQ(boxes.Errors, (std::vector<std::string>{"Sending raw network frames was refused: Network is down",
                                                      "Sending raw network frames was refused: veth-s: No such device",
                                                      "Sending raw network frames was refused: Operation not permitted\n" + Right_Advice()}));
}

TEST_F(Device_Search, AConverterWithoutAddressIsListedSoAndCannotBeChosen)
{
    TDcp_Device fresh = Converter(4, "", {0, 0, 0, 0});
    TDcp_Device silent = Converter(5, "conv-e", {});
    silent.Ip.reset();
    network.Wire.Answer = Devices_Answer({{fresh, 10}, {silent, 20}});
    Pick(1);
    ASSERT_EQ(search.Rows.size(), 2u);
    EXPECT_EQ(search.Rows[0][1], "no address");
    EXPECT_EQ(search.Rows[1][1], "no address");
    for (int row : {0, 1}) {
        search.LV_Devices.Item_Index = row;
        search.LV_DevicesClick();
        search.Btn_OKClick();
        EXPECT_EQ(search.Modal_Result, TModal_Result::None);
    }
    EXPECT_EQ(boxes.Errors, std::vector<std::string>(2, "This converter has no IP address yet."));
    EXPECT_EQ(search.Chosen_Address, "");
}

TEST_F(Device_Search, InterfacesThatAreDownAreNotOffered)
{
    network.Interfaces = {{"eth0", {0x02, 0, 0, 0, 0, 0x11}, "", false, {}}, {"veth-s", Our_Mac, "10.0.0.1", true, {{"10.0.0.1", "255.255.255.0"}}}};
    search.FormShow();
    EXPECT_EQ(search.CB_Interface.Items, std::vector<std::string>{"veth-s (10.0.0.1)"});
    Pick(0);
    EXPECT_EQ(network.Opened, std::vector<std::string>{"veth-s"});
}

TEST_F(Device_Search, WhileTheAnswersAreAwaitedTheWindowSaysSoAndCancelEndsTheSearch)
{
    bool tried = false;
    time.During_Wait = [&] {
        if (tried) return;
        tried = true;
        EXPECT_EQ(search.L_Status.Caption, "Searching…");
        EXPECT_FALSE(search.Btn_Search.Enabled);
        search.Btn_SearchClick();  // a second search is not started inside the first
        search.Btn_FlashClick();
        EXPECT_EQ(search.Modal_Result, TModal_Result::None);
    };
    Pick(1);
    EXPECT_TRUE(tried);
    EXPECT_EQ(search.Modal_Result, TModal_Result::None);
    EXPECT_EQ(network.Wire.Sent.size(), 1u);
    EXPECT_EQ(search.L_Status.Caption, "");

    time.During_Wait = [&] {
        EXPECT_TRUE(search.Btn_Cancel.Enabled);
        search.Btn_CancelClick();
    };
    const uint64_t start = time.now;
    search.Btn_SearchClick();
    EXPECT_EQ(search.Modal_Result, TModal_Result::Cancel);
    EXPECT_LT(time.now - start, 100u);  // the window's wait ended with Cancel
}

TEST_F(Device_Search, TheUpdateWindowTakesTheChosenAddress)
{
    TFake_Launcher launcher;
    TFake_Modal_Shower shower;
    TScripted_Echo echo(time, {Answered});
    TFBoot boot(ws, texts, TBoot_Services{echo, time, time, time, boxes, launcher, shower});
    boot.Device_Search = &search;
    ws.Last_IP_Address = "127.0.0.1";
    boot.FormShow();
    EXPECT_EQ(boot.Btn_Search.Caption, "Search");
    // The list as the user leaves it: by OK on the first converter found, or by Cancel.
    for (const bool ok : {false, true}) {
        shower.Script[TWindow_Id::Device_Search] = [&] {
            search.FormShow();
            Pick(1);
            ok ? search.Btn_OKClick() : search.Btn_CancelClick();
            return search.Modal_Result;
        };
        boot.Btn_SearchClick();
        EXPECT_EQ(boot.Address_Text(), ok ? "10.0.0.3" : "127.0.0.1");
    }
    EXPECT_EQ(ws.Last_IP_Address, "127.0.0.1");  // stored only after a successful check, as a typed address
}

}  // namespace

namespace {

TEST_F(Device_Search, CommissionSeveralOpensThePlanWindow)
{
    EXPECT_EQ(search.Btn_Plan.Caption, "Commission several…");
    EXPECT_TRUE(search.Btn_Plan.Enabled);  // a plan needs no interface picked here: the plan window asks for one
    search.Btn_PlanClick();
    EXPECT_EQ(assign_shower.Shown, std::vector<TWindow_Id>{TWindow_Id::Plan});
}

}  // namespace
