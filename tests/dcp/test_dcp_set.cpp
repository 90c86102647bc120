// Tests of the DCP Set: the requests, the results and messages, the name rules and the exchange.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "dcp/Dcp_Assign.h"
#include "dcp/Dcp_Ip_Check.h"
#include "dcp/Dcp_Responder.h"
#include "dcp/Dcp_Search.h"
#include "common/UComon_Station_Name.h"
#include "dcp/Dcp_Test_Support.h"
#include "language/ULanguage.h"

namespace {

using TBytes = std::vector<uint8_t>;

const TDcp_Ip_Suite Suite{{10, 210, 0, 2}, {255, 255, 255, 0}, {10, 210, 0, 1}};

TEST(Dcp_Set, RequestsAreEncodedAsOnTheWireAndEndWithStop)
{
    const TBytes head = {0x02, 0, 0, 0, 0, 0x02, 0x02, 0, 0, 0, 0, 0x01, 0x88, 0x92, 0xFE, 0xFD, 0x04, 0x00, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00};
    auto frame = [&](const TBytes& length_and_blocks) {
        TBytes b = head;
        b.insert(b.end(), length_and_blocks.begin(), length_and_blocks.end());
        return Padded(b);
    };
    const TBytes both = frame({0x00, 0x24, 0x01, 0x02, 0x00, 0x0E, 0x00, 0x01, 10, 210, 0, 2, 255, 255, 255, 0, 10, 210, 0, 1,
                               0x02, 0x02, 0x00, 0x07, 0x00, 0x01, 'c', 'o', 'n', 'v', '1', 0x00, 0x05, 0x02, 0x00, 0x02, 0x00, 0x00});
    EXPECT_EQ(Encode_Dcp_Frame(Set_Request(Our_Mac, Device_Mac, 0x01020304, {Suite, "conv1", true})), both);
    const TBytes name_temporary = frame({0x00, 0x12, 0x02, 0x02, 0x00, 0x07, 0x00, 0x00, 'c', 'o', 'n', 'v', '1', 0x00,
                                         0x05, 0x02, 0x00, 0x02, 0x00, 0x00});
    EXPECT_EQ(Encode_Dcp_Frame(Set_Request(Our_Mac, Device_Mac, 0x01020304, {std::nullopt, "conv1", false})), name_temporary);
    const TBytes reset = frame({0x00, 0x0C, 0x05, 0x06, 0x00, 0x02, 0x00, 0x04, 0x05, 0x02, 0x00, 0x02, 0x00, 0x00});
    EXPECT_EQ(Encode_Dcp_Frame(Reset_Request(Our_Mac, Device_Mac, 0x01020304, TDcp_Reset_Mode::Communication)), reset);
    const TDcp_Frame all = Reset_Request(Our_Mac, Device_Mac, 1, TDcp_Reset_Mode::All_Data);
    EXPECT_EQ(all.Blocks[0].Data, (TBytes{0x00, 0x08}));

    // The device's side reads back what was asked.
    const TDcp_Set_Contents read = Read_Set_Request(*Decode_Dcp_Frame(both.data(), both.size()));
    EXPECT_EQ(read.Assignment.Ip, Suite);
    EXPECT_EQ(read.Assignment.Name_Of_Station, "conv1");
    EXPECT_TRUE(read.Assignment.Permanent);
    EXPECT_FALSE(read.Reset_Qualifier);
    EXPECT_TRUE(read.Others.empty());
    EXPECT_EQ(Read_Set_Request(*Decode_Dcp_Frame(reset.data(), reset.size())).Reset_Qualifier, 0x0004);
}

TEST(Dcp_Set, ResponseResultsAndTheirMessages)
{
    const TDcp_Frame request = Set_Request(Our_Mac, Device_Mac, 5, {Suite, std::nullopt, true});
    const std::vector<TDcp_Block_Result> results = {{Dcp_Block::Ip_Parameter, Dcp_Block_Error::In_Operation}, {Dcp_Block::Control_Stop, 0}};
    const TBytes answer = Encode_Dcp_Frame(Set_Response(request, Device_Mac, results));
    EXPECT_EQ(Decode_Set_Response(answer.data(), answer.size()), results);

    TDcp_Frame cut = Set_Response(request, Device_Mac, results);
    cut.Blocks[0].Data.resize(2);
    EXPECT_FALSE(Decode_Set_Response(cut));
    EXPECT_FALSE(Decode_Set_Response(Set_Response(request, Device_Mac, {})));  // no result at all
    EXPECT_FALSE(Decode_Set_Response(request));                                  // the request itself

    TLang_Strings texts;
    Load_Default_Strings(texts);
    const std::pair<uint8_t, int> errors[] = {{1, 861}, {2, 862}, {3, 863}, {4, 864}, {5, 865}, {6, 866}, {7, 865}, {255, 865}};
    for (const auto& [error, index] : errors) {
        TDcp_Set_Result r;
        r.Answered = true;
        r.Refused = TDcp_Block_Result{Dcp_Block::Ip_Parameter, error};
        EXPECT_EQ(Dcp_Set_Message(texts, r), texts[index]) << int(error);
    }
    TDcp_Set_Result silent;
    EXPECT_EQ(Dcp_Set_Message(texts, silent), "No converter answered.");
    silent.Answered = true;
    EXPECT_EQ(Dcp_Set_Message(texts, silent), "");
    EXPECT_TRUE(silent.Confirmed());
}

TEST(Dcp_Set, NameOfStationRules)
{
    const std::pair<std::string, bool> cases[] = {
        {"conv-a", true},
        {"line1.conv-a.plant-2", true},
        {std::string(63, 'a'), true},
        {std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(48, 'd'), true},  // 240
        {std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(49, 'd'), false},
        {std::string(64, 'a'), false},
        {"", false},
        {"Conv", false},
        {"conv_a", false},
        {"conv a", false},
        {"-conv", false},
        {"conv-", false},
        {"a..b", false},
        {".conv", false},
        {"conv.", false},
        {"port-123", false},
        {"port-123-45678", false},
        {"port-123.line", false},
        {"port-12", true},
        {"port-1234", true},
        {"port-123-4567", true},
        {"10.210.0.2", false},
        {"10.210.0.2a", true},
        {"10.210.0", true},
        {"1234.1.1.1", true},
    };
    for (const auto& [name, ok] : cases) EXPECT_EQ(Check_Station_Name(name).ok(), ok) << name;
}

TEST(Dcp_Set, IpParameterRules)
{
    const TIPv4 none{};
    const TIPv4 mask24{255, 255, 255, 0};
    const struct {
        TDcp_Ip_Suite ip;
        const char* fault;  // nullptr: allowed
    } cases[] = {
        {{{10, 0, 0, 2}, mask24, none}, nullptr},
        {{{10, 0, 0, 2}, mask24, {10, 0, 0, 1}}, nullptr},
        {{{10, 0, 0, 2}, mask24, {10, 0, 0, 2}}, nullptr},  // the device's own address: no router
        {{{127, 0, 0, 9}, {255, 0, 0, 0}, none}, nullptr},
        {{{10, 0, 0, 4}, {255, 255, 255, 254}, none}, nullptr},  // a /31 has neither broadcast nor subnet address
        {{{10, 0, 0, 4}, {255, 255, 255, 255}, none}, nullptr},
        {{}, nullptr},  // off the network
        {{{224, 0, 0, 1}, {255, 0, 0, 0}, none}, "multicast"},
        {{{239, 255, 255, 250}, mask24, none}, "multicast"},
        {{{255, 255, 255, 255}, mask24, none}, "broadcast address"},
        {{{240, 0, 0, 1}, mask24, none}, "reserved"},
        {{{0, 0, 0, 0}, mask24, none}, "0.0.0.0/8"},
        {{{10, 0, 0, 255}, mask24, none}, "subnet's broadcast"},
        {{{10, 0, 0, 0}, mask24, none}, "subnet's own"},
        {{{10, 0, 0, 2}, {255, 0, 255, 0}, none}, "not a run of ones"},
        {{{10, 0, 0, 2}, {0, 255, 255, 255}, none}, "not a run of ones"},
        {{{10, 0, 0, 2}, {255, 255, 255, 1}, none}, "not a run of ones"},
        {{{10, 0, 0, 2}, mask24, {10, 0, 1, 1}}, "outside the subnet"},
        {{{10, 0, 0, 2}, {255, 255, 0, 0}, {10, 1, 0, 1}}, "outside the subnet"},
    };
    for (const auto& c : cases) {
        const TResult<> r = Check_Ip_Suite(c.ip);
        const std::string what = IPv4_Text(c.ip.Address) + "/" + IPv4_Text(c.ip.Mask) + " via " + IPv4_Text(c.ip.Gateway);
        ASSERT_EQ(r.ok(), c.fault == nullptr) << what;
        if (c.fault) {
            EXPECT_NE(r.error().find(c.fault), std::string::npos) << what << ": " << r.error();
        }
    }
}

class Dcp_Set_Exchange : public testing::Test {
protected:
    TFake_Time time;
    TFake_Wire wire{time, {}, {}, {}, {}};
    TFake_Port port{wire, Our_Mac};
    TDcp_Link link{port, time, time};
    const TDcp_Device a = Converter(2, "conv-a", {10, 0, 0, 2});
};

TEST_F(Dcp_Set_Exchange, TheDevicesAnswerEndsTheWait)
{
    const TDcp_Device refusing = Converter(3, "conv-b", {10, 0, 0, 3});
    wire.Answer = Devices_Answer({{a, 30}, {refusing, 30, Dcp_Block_Error::Resource_Error}});
    const uint64_t start = time.now;
    const TDcp_Set_Result done = Dcp_Set(link, Set_Request({}, a.Mac, 0, {Suite, "conv-x", true}));
    EXPECT_TRUE(done.Confirmed());
    EXPECT_LT(time.now - start, 100u);
    const TDcp_Frame sent = *Decode_Dcp_Frame(wire.Sent[0].data(), wire.Sent[0].size());
    EXPECT_EQ(sent.Source, Our_Mac);
    EXPECT_EQ(sent.Destination, a.Mac);

    const TDcp_Set_Result refused = Dcp_Set(link, Reset_Request({}, refusing.Mac, 0, TDcp_Reset_Mode::Communication));
    EXPECT_TRUE(refused.Answered);
    EXPECT_EQ(refused.Refused, (TDcp_Block_Result{Dcp_Block::Reset_To_Factory, Dcp_Block_Error::Resource_Error}));

    const TDcp_Set_Result nobody = Dcp_Set(link, Set_Request({}, {0x02, 0, 0, 0, 0, 0x09}, 0, {Suite, std::nullopt, true}));
    EXPECT_FALSE(nobody.Answered);
    EXPECT_GE(time.now - start, Dcp_Set_Window_Ms);

    wire.Send_Error = "Network is down";
    EXPECT_EQ(Dcp_Set(link, Set_Request({}, a.Mac, 0, {Suite, std::nullopt, true})).Send_Error, "Network is down");
}

TEST_F(Dcp_Set_Exchange, TheAddressHolderIsAnotherDeviceAnsweringTheIpFilter)
{
    const TDcp_Device b = Converter(3, "conv-b", {10, 0, 0, 3});
    wire.Answer = Devices_Answer({{a, 10}, {b, 20}});
    EXPECT_EQ(Dcp_Address_Holder(link, {{10, 0, 0, 3}, {255, 255, 255, 0}, {}}, a.Mac), b);
    EXPECT_FALSE(Dcp_Address_Holder(link, {{10, 0, 0, 3}, {255, 255, 255, 0}, {}}, b.Mac));  // the device itself
    EXPECT_FALSE(Dcp_Address_Holder(link, {{10, 0, 0, 4}, {255, 255, 255, 0}, {}}, a.Mac));
    const TDcp_Frame asked = *Decode_Dcp_Frame(wire.Sent[0].data(), wire.Sent[0].size());
    ASSERT_EQ(asked.Blocks.size(), 1u);
    EXPECT_EQ(asked.Blocks[0].Kind, Dcp_Block::Ip_Parameter);
    EXPECT_EQ(asked.Blocks[0].Data, (TBytes{10, 0, 0, 3, 255, 255, 255, 0, 0, 0, 0, 0}));
}

TEST_F(Dcp_Set_Exchange, AssignAsksAboutTheAddressFirstUnlessItTakesTheDeviceOff)
{
    const TDcp_Device b = Converter(3, "conv-b", {10, 0, 0, 3});
    wire.Answer = Devices_Answer({{a, 10}, {b, 20}});
    std::vector<TMac_Address> asked;
    auto go_on = [&](const TDcp_Device& holder) {
        asked.push_back(holder.Mac);
        return false;
    };
    const TDcp_Assign_Result taken = Dcp_Assign(link, a.Mac, {TDcp_Ip_Suite{{10, 0, 0, 3}, {255, 0, 0, 0}, {}}, std::nullopt, true}, go_on);
    EXPECT_TRUE(taken.Declined);
    EXPECT_EQ(asked, std::vector<TMac_Address>{b.Mac});
    EXPECT_EQ(wire.Sent.size(), 1u);  // the Identify only: nothing was set
    const TDcp_Assign_Result off = Dcp_Assign(link, a.Mac, {TDcp_Ip_Suite{}, std::nullopt, true}, go_on);
    EXPECT_TRUE(off.Set.Confirmed());
    EXPECT_EQ(wire.Sent.size(), 2u);  // no question for 0.0.0.0, straight to the Set
    EXPECT_EQ(asked.size(), 1u);
}

TEST(Dcp_Set_Responder, TheDeviceTakesASetToItAndRefusesWhatItDoesNotKnow)
{
    TFake_Time time;
    TFake_Wire wire{time, {}, {}, {}, {}};
    TFake_Port port{wire, Device_Mac};
    std::vector<TDcp_Set_Contents> taken;
    uint8_t answer = Dcp_Block_Error::None;
    TDcp_Responder responder{port, [] { return Converter_Identity("", {}); }, {}, [&](const TDcp_Set_Contents& s) {
                                 taken.push_back(s);
                                 return answer;
                             }};
    auto ask = [&](const TDcp_Frame& request) {
        wire.Pending.push_back({time.now, Encode_Dcp_Frame(request)});
        const size_t before = wire.Sent.size();
        responder.Poll(time.now);
        return wire.Sent.size() == before ? std::nullopt : Decode_Set_Response(wire.Sent.back().data(), wire.Sent.back().size());
    };
    using TResults = std::vector<TDcp_Block_Result>;
    EXPECT_EQ(ask(Set_Request(Our_Mac, Device_Mac, 1, {Suite, "conv-x", false})),
              (TResults{{Dcp_Block::Ip_Parameter, 0}, {Dcp_Block::Name_Of_Station, 0}, {Dcp_Block::Control_Stop, 0}}));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Assignment.Ip, Suite);
    EXPECT_FALSE(taken[0].Assignment.Permanent);

    answer = Dcp_Block_Error::Local_Reasons;
    EXPECT_EQ(ask(Reset_Request(Our_Mac, Device_Mac, 2, TDcp_Reset_Mode::All_Data)),
              (TResults{{Dcp_Block::Reset_To_Factory, 5}, {Dcp_Block::Control_Stop, 0}}));

    TDcp_Frame unknown = Set_Request(Our_Mac, Device_Mac, 3, {});
    unknown.Blocks.insert(unknown.Blocks.begin(), {{TDcp_Option{2, 7}, {0, 0}}, {TDcp_Option{3, 1}, {0, 0}}});
    EXPECT_EQ(ask(unknown), (TResults{{{2, 7}, 2}, {{3, 1}, 1}, {Dcp_Block::Control_Stop, 0}}));
    EXPECT_EQ(taken.size(), 2u);  // nothing it could take

    EXPECT_FALSE(ask(Set_Request(Our_Mac, {0x02, 0, 0, 0, 0, 0x03}, 4, {Suite, std::nullopt, true})));  // for another device
}

// A device that answers only from the given sending on (1: the first), as it pleases: lost requests, a late answer
// to an earlier sending, an answer that leaves blocks out, an answer from another MAC.
struct TSet_Answerer {
    int Answer_From = 1;
    uint64_t Delay_Ms = 10;
    size_t Results = SIZE_MAX;  // results it gives, the first ones of the request's blocks
    TMac_Address Mac = Device_Mac;
    std::vector<uint32_t> Xids = {};  // of each sending
    TAnswer_Script Script()
    {
        return [this](const std::vector<uint8_t>& sent) {
            const TDcp_Frame request = *Decode_Dcp_Frame(sent.data(), sent.size());
            Xids.push_back(request.Xid);
            if (static_cast<int>(Xids.size()) < Answer_From) return std::vector<TTimed_Frame>{};
            std::vector<TDcp_Block_Result> results;
            for (const TDcp_Block& b : request.Blocks)
                if (results.size() < Results) results.push_back({b.Kind, Dcp_Block_Error::None});
            return std::vector<TTimed_Frame>{{Delay_Ms, Encode_Dcp_Frame(Set_Response(request, Mac, results))}};
        };
    }
};

TEST_F(Dcp_Set_Exchange, TheSetIsSentAgainWithTheSameXidUntilAWholeAnswerFromTheDeviceArrives)
{
    const TMac_Address other{0x02, 0, 0, 0, 0, 0x07};
    const struct {
        const char* what;
        TSet_Answerer device;
        size_t sendings;
        bool answered, confirmed;
        std::optional<TDcp_Option> unanswered;
    } cases[] = {
        {"answers at once", {}, 1, true, true, std::nullopt},
        {"the first request is lost", {2}, 2, true, true, std::nullopt},
        {"the first two are lost", {3}, 3, true, true, std::nullopt},
        {"every request is lost", {4}, 3, false, false, std::nullopt},
        {"the first sending's answer comes late", {1, 1500}, 2, true, true, std::nullopt},
        {"an answer for the IP block only", {1, 10, 1}, 3, true, false, Dcp_Block::Name_Of_Station},
        {"an answer without the stop block's result is whole", {1, 10, 2}, 1, true, true, std::nullopt},
        {"an answer with no result at all", {1, 10, 0}, 3, false, false, std::nullopt},
        {"the answer comes from another MAC", {1, 10, SIZE_MAX, other}, 3, false, false, std::nullopt},
    };
    for (auto c : cases) {
        wire.Sent.clear();
        wire.Pending.clear();
        wire.Answer = c.device.Script();
        const uint64_t start = time.now;
        const TDcp_Set_Result r = Dcp_Set(link, Set_Request({}, Device_Mac, 0, {Suite, "conv-x", true}));
        EXPECT_EQ(wire.Sent.size(), c.sendings) << c.what;
        EXPECT_EQ(r.Answered, c.answered) << c.what;
        EXPECT_EQ(r.Confirmed(), c.confirmed) << c.what;
        EXPECT_EQ(r.Unanswered, c.unanswered) << c.what;
        EXPECT_LE(time.now - start, Dcp_Set_Window_Ms + 100) << c.what;
        for (uint32_t xid : c.device.Xids) EXPECT_EQ(xid, c.device.Xids.front()) << c.what;
    }
}

TEST(Dcp_Set, AnAnswerThatLeavesABlockOutHasItsOwnMessage)
{
    TLang_Strings texts;
    Load_Default_Strings(texts);
    TDcp_Set_Result short_answer;
    short_answer.Answered = true;
    short_answer.Unanswered = Dcp_Block::Name_Of_Station;
    EXPECT_FALSE(short_answer.Confirmed());
    EXPECT_EQ(Dcp_Set_Message(texts, short_answer), texts[1060]);
    short_answer.Refused = TDcp_Block_Result{Dcp_Block::Ip_Parameter, Dcp_Block_Error::Resource_Error};
    EXPECT_EQ(Dcp_Set_Message(texts, short_answer), texts[864]);  // the refusal says more
}

}  // namespace
