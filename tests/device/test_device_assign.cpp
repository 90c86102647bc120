// Tests of the assign window: the values offered, the Set of address and name, refusals and the reset.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "dcp/Dcp_Set.h"
#include "dcp/Dcp_Test_Support.h"
#include "device/UDevice_Assign.h"
#include "device/UDevice_Search.h"
#include "device/Window_Test.h"

namespace {

using TBytes = std::vector<uint8_t>;

class Device_Assign : public TWindow_Test {
protected:
    TFake_Network network{time};
    TDcp_Device fresh = Converter(2, "", {0, 0, 0, 0});
    TFDevice_Assign assign{ws, texts, {network, time, time, boxes}};

    void SetUp() override
    {
        network.Interfaces = {{"veth-s", Our_Mac, "10.0.0.1", true, {{"10.0.0.1", "255.255.255.0"}}}};
        network.Wire.Answer = Devices_Answer({{fresh, 10}});
        Write_Test_File(ws.File_ParGen, ParGen_Xml({{"PROFINET_IP1", "10"}, {"PROFINET_IP2", "210"}, {"PROFINET_IP3", "0"},
                                                    {"PROFINET_IP4", "7"}, {"PROFINET_SM1", "255"}, {"PROFINET_SM2", "255"},
                                                    {"PROFINET_SM3", "255"}, {"PROFINET_SM4", "0"}, {"PROFINET_EN_GAT", "1"},
                                                    {"PROFINET_GAT1", "10"}, {"PROFINET_GAT2", "210"}, {"PROFINET_GAT3", "0"},
                                                    {"PROFINET_GAT4", "1"}, {"PROFINET_NAME_STATION", "Line-1"}}));
        Show(fresh);
    }
    void Show(const TDcp_Device& device)
    {
        assign.Interface_Name = "veth-s";
        assign.Device = device;
        assign.FormShow();
    }
    std::string Edits(const std::array<TControl, 4>& e) const
    {
        return e[0].Caption + "." + e[1].Caption + "." + e[2].Caption + "." + e[3].Caption;
    }
    std::vector<TDcp_Frame> Sets() const
    {
        std::vector<TDcp_Frame> sets;
        for (const TBytes& b : network.Wire.Sent)
            if (std::optional<TDcp_Frame> f = Decode_Dcp_Frame(b.data(), b.size()); f && f->Frame_Id == Dcp_Frame_Id::Get_Set) sets.push_back(*f);
        return sets;
    }
};

TEST_F(Device_Assign, TheOpenConfigurationsValuesAreTheDefaults)
{
    EXPECT_EQ(assign.Form.Caption, "Assign…");
    EXPECT_EQ(assign.L_Mac.Caption, "02:00:00:00:00:02");
    EXPECT_EQ(Edits(assign.E_IP), "10.210.0.7");
    EXPECT_EQ(Edits(assign.E_Mask), "255.255.255.0");
    EXPECT_EQ(Edits(assign.E_Gateway), "10.210.0.1");
    EXPECT_EQ(assign.E_Name.Caption, "line-1");
    EXPECT_TRUE(assign.CB_Keep.Checked);
    EXPECT_EQ(assign.CB_Keep.Caption, "Keep after restart");
    EXPECT_EQ(assign.Btn_From_Configuration.Caption, "From this configuration");

    // Without a configuration the converter's own values stand; the button has nothing to offer.
    ws.Project_Dir.clear();
    Show(Converter(3, "conv-c", {10, 0, 0, 3}));
    EXPECT_EQ(Edits(assign.E_IP), "10.0.0.3");
    EXPECT_EQ(assign.E_Name.Caption, "conv-c");
    EXPECT_FALSE(assign.Btn_From_Configuration.Enabled);
    EXPECT_TRUE(network.Wire.Sent.empty());
}

TEST_F(Device_Assign, DotMovesOnToTheNextAddressPartAsInTheUpdateWindow)
{
    EXPECT_EQ(assign.Focused, &assign.E_IP[0]);
    EXPECT_TRUE(assign.KeyPress(assign.E_IP[0], '1'));
    EXPECT_FALSE(assign.KeyPress(assign.E_IP[3], '.'));
    EXPECT_EQ(assign.Focused, &assign.E_Mask[0]);  // on from the address to the mask
    EXPECT_FALSE(assign.KeyPress(assign.E_Gateway[3], '.'));
    EXPECT_EQ(assign.Focused, &assign.E_Mask[0]);  // the last part has no next one
    EXPECT_TRUE(assign.KeyPress(assign.E_Name, '.'));  // a dot belongs in a name
}

TEST_F(Device_Assign, OkSetsAddressAndNameAsTypedAndClosesOnceConfirmed)
{
    assign.E_NameChange("Conv-New");
    EXPECT_EQ(assign.E_Name.Caption, "conv-new");
    assign.CB_Keep.Checked = false;
    assign.Btn_OKClick();
    EXPECT_EQ(assign.Modal_Result, TModal_Result::OK);
    ASSERT_EQ(Sets().size(), 1u);
    const TDcp_Set_Contents sent = Read_Set_Request(Sets()[0]);
    EXPECT_EQ(sent.Assignment.Ip, (TDcp_Ip_Suite{{10, 210, 0, 7}, {255, 255, 255, 0}, {10, 210, 0, 1}}));
    EXPECT_EQ(sent.Assignment.Name_Of_Station, "conv-new");
    EXPECT_FALSE(sent.Assignment.Permanent);
    EXPECT_EQ(Sets()[0].Destination, fresh.Mac);
    EXPECT_TRUE(boxes.Errors.empty());
}

TEST_F(Device_Assign, WhatCannotBeSentOrIsRefusedIsToldAndTheWindowStays)
{
    struct TCase {
        const char* What;
        std::function<void()> Edit;
        std::string Error;
    };
    const TCase cases[] = {
        {"address part", [&] { assign.E_IP[3].Caption = "256"; }, "Error!!! Check the Ip Address"},
        {"empty mask part", [&] { assign.E_Mask[0].Caption = ""; }, "Error!!! Check the Ip Address"},
        {"name", [&] { assign.E_Name.Caption = "port-001"; },
         "Not a valid name of station: it has the form of a port name (port-xyz or port-xyz-abcde)"},
    };
    for (const TCase& c : cases) {
        Show(fresh);
        boxes.Errors.clear();
        c.Edit();
        assign.Btn_OKClick();
        EXPECT_EQ(boxes.Errors, std::vector<std::string>{c.Error}) << c.What;
        EXPECT_EQ(assign.Modal_Result, TModal_Result::None) << c.What;
    }
    EXPECT_TRUE(network.Wire.Sent.empty());

    Show(fresh);
    boxes.Errors.clear();
    network.Wire.Answer = Devices_Answer({{fresh, 10, Dcp_Block_Error::In_Operation}});
    assign.Btn_OKClick();
    EXPECT_EQ(boxes.Errors, std::vector<std::string>{"The converter is in operation: the change is refused."});
    EXPECT_EQ(assign.Modal_Result, TModal_Result::None);
    network.Wire.Answer = nullptr;
    assign.Btn_OKClick();
    EXPECT_EQ(boxes.Errors.back(), "No converter answered.");
}

// Another device, or an interface of this machine, holding the address is asked about (No the default); only
// Yes assigns.
TEST_F(Device_Assign, AnAddressAnotherDeviceHoldsIsAskedAbout)
{
    const TDcp_Device holder = Converter(9, "other", {10, 210, 0, 7});
    const TMac_Address second_mac{0x02, 0, 0, 0, 0, 0x33};
    struct Case {
        const char* what;
        std::vector<TFake_Device> answering;
        std::vector<TNet_Interface> interfaces;
        std::string mac;  // the holder's, in the question
    } cases[] = {
        {"another device", {{fresh, 10}, {holder, 10}}, {{"veth-s", Our_Mac, "10.0.0.1", true, {{"10.0.0.1", "255.255.255.0"}}}}, "02:00:00:00:00:09"},
        {"this machine's interface", {{fresh, 10}}, {{"veth-s", Our_Mac, "10.210.0.7", true, {{"10.210.0.7", "255.255.0.0"}}}}, Mac_Text(Our_Mac)},
        {"a second address of this machine", {{fresh, 10}},
         {{"veth-s", Our_Mac, "10.0.0.1", true, {{"10.0.0.1", "255.255.255.0"}}}, {"eth1", second_mac, "192.168.0.10", true, {{"192.168.0.10", "255.255.255.0"}, {"10.210.0.7", "255.255.0.0"}}}},
         "02:00:00:00:00:33"},
    };
    for (const Case& c : cases) {
        network.Wire.Answer = Devices_Answer(c.answering);
        network.Interfaces = c.interfaces;
        for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
            boxes = TFake_Message_Box{};
            boxes.Answer = answer;
            network.Wire.Sent.clear();
            assign.Modal_Result = TModal_Result::None;
            assign.Btn_OKClick();
            ASSERT_EQ(boxes.Questions.size(), 1u) << c.what;
            EXPECT_EQ(boxes.Questions[0], "Another device already has the address 10.210.0.7 (" + c.mac + ").\nAssign anyway?") << c.what;
            EXPECT_EQ(boxes.Defaults[0], TAnswer::No) << c.what;
            EXPECT_EQ(Sets().size(), answer == TAnswer::Yes ? 1u : 0u) << c.what;
            EXPECT_EQ(assign.Modal_Result, answer == TAnswer::Yes ? TModal_Result::OK : TModal_Result::None) << c.what;
        }
    }
}

TEST_F(Device_Assign, ResetIsAskedNamingTheMac)
{
    boxes.Answer = TAnswer::No;
    assign.Btn_ResetClick();
    EXPECT_EQ(boxes.Questions, std::vector<std::string>{texts[873] + "02:00:00:00:00:02"});
    EXPECT_EQ(boxes.Defaults, std::vector<TAnswer>{TAnswer::No});
    EXPECT_TRUE(network.Wire.Sent.empty());
    boxes.Answer = TAnswer::Yes;
    assign.Btn_ResetClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Read_Set_Request(Sets()[0]).Reset_Qualifier, 0x0004);
    EXPECT_EQ(assign.Modal_Result, TModal_Result::OK);
}

TEST_F(Device_Assign, TheListSearchesAgainAfterASetAndSelectsTheConverter)
{
    TFake_Modal_Shower shower;
    TFDevice_Search search{ws, texts, {{network, time, time, boxes}, shower}};
    search.Device_Assign = &assign;
    TDcp_Device other = Converter(1, "first", {10, 0, 0, 1});
    network.Wire.Answer = Devices_Answer({{other, 5}, {fresh, 10}});
    search.FormShow();
    search.CB_Interface.Item_Index = 0;
    search.CB_InterfaceChange();
    EXPECT_EQ(search.Btn_Assign.Caption, "Assign…");
    search.LV_Devices.Item_Index = 1;
    search.LV_DevicesClick();
    ASSERT_TRUE(search.Btn_Assign.Enabled);

    TDcp_Device assigned = fresh;  // what the converter answers once it took the configuration's values
    assigned.Ip = TDcp_Ip_Suite{{10, 210, 0, 7}, {255, 255, 255, 0}, {10, 210, 0, 1}};
    shower.Script[TWindow_Id::Device_Assign] = [&] {
        assign.FormShow();
        network.Wire.Answer = Devices_Answer({{assigned, 5}, {other, 10}});
        assign.Btn_OKClick();
        return assign.Modal_Result;
    };
    search.Btn_AssignClick();
    EXPECT_EQ(assign.L_Mac.Caption, "02:00:00:00:00:02");
    EXPECT_EQ(search.LV_Devices.Item_Index, 0);
    search.Btn_OKClick();
    EXPECT_EQ(search.Chosen_Address, "10.210.0.7");
}

}  // namespace
