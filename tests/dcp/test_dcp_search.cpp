// Tests of the DCP search: answers collected by XID and merged by MAC, the filter, the Signal wait.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "dcp/Dcp_Search.h"
#include "dcp/Dcp_Test_Support.h"

namespace {

// The tests run the search and Signal over a fake wire, where wire.Answer gets each frame sent and
// returns replies with delays in milliseconds. The link reads and waits on the same fake clock as
// the wire, so the elapsed times can be checked exactly. The members depend on each other in
// declaration order: the wire takes the clock, the port the wire, and the link the port. Each test
// then looks both at the result and at the requests left in wire.Sent.
class Dcp_Search : public testing::Test {
protected:
    TFake_Time time;
    TFake_Wire wire{time, {}, {}, {}, {}};
    TFake_Port port{wire, Our_Mac};
    TDcp_Link link{port, time, time};

    TDcp_Frame Sent(size_t k) const { return *Decode_Dcp_Frame(wire.Sent.at(k).data(), wire.Sent.at(k).size()); }
};

TEST_F(Dcp_Search, AnswersAreCollectedForTheWindowByXidAndMergedByMac)
{
    const TDcp_Device a = Converter(2, "conv-a", {10, 0, 0, 2}), b = Converter(3, "conv-b", {10, 0, 0, 3});
    // The copy keeps the MAC of a, so its answer has to merge into the first one instead of adding
    // a device.
    TDcp_Device a_again = a;
    a_again.Name_Of_Station = "conv-a-renamed";
    a_again.Ip.reset();
    const TDcp_Device late = Converter(4, "late", {10, 0, 0, 4});
    wire.Answer = [&](const std::vector<uint8_t>& sent) {
        const TDcp_Frame request = *Decode_Dcp_Frame(sent.data(), sent.size());
        // Each copy differs from the request in one field: stale answers another XID, elsewhere
        // goes back to another requester. Neither may reach the result.
        TDcp_Frame stale = request, elsewhere = request;
        stale.Xid ^= 1;
        elsewhere.Source = {0x02, 0, 0, 0, 0, 0x99};
        // The delays decide the order, not the places in the list: a comes at 100, its renamed
        // answer at 200 and b at 300.
        return std::vector<TTimed_Frame>{
            {300, Encode_Dcp_Frame(Identify_Response(request, b))},
            {100, Encode_Dcp_Frame(Identify_Response(request, a))},
            {200, Encode_Dcp_Frame(Identify_Response(request, a_again))},
            {50, Encode_Dcp_Frame(Identify_Response(stale, Converter(5, "stale", {10, 0, 0, 5})))},
            {60, Encode_Dcp_Frame(Identify_Response(elsewhere, Converter(6, "for another", {10, 0, 0, 6})))},
            {70, {0x01, 0x02, 0x03}},  // not even a frame
            {Dcp_Identify_Window_Ms + 20, Encode_Dcp_Frame(Identify_Response(request, late))},
        };
    };
    const uint64_t start = time.now;
    const TDcp_Identify_Result result = Dcp_Identify(link);
    ASSERT_FALSE(result.Send_Error);
    const std::vector<TDcp_Device>& found = result.Devices;
    TDcp_Device merged = a;
    merged.Name_Of_Station = "conv-a-renamed";  // the later answer fills in, its missing address leaves the first one
    EXPECT_EQ(found, (std::vector<TDcp_Device>{merged, b}));
    // The search sits out the whole window even though its last valid answer comes at 300, and
    // stops before the one due 20 ms after the window.
    EXPECT_GE(time.now - start, Dcp_Identify_Window_Ms);
    EXPECT_LT(time.now - start, Dcp_Identify_Window_Ms + 20);

    ASSERT_EQ(wire.Sent.size(), 1u);
    const TDcp_Frame request = Sent(0);
    EXPECT_EQ(request.Destination, Dcp_Identify_Group);
    EXPECT_EQ(request.Response_Delay, Dcp_Response_Delay_Factor);
    ASSERT_EQ(request.Blocks.size(), 1u);
    EXPECT_EQ(request.Blocks[0].Kind, Dcp_Block::All_Selector);
}

TEST_F(Dcp_Search, EachRequestHasAFreshXidAndAFilterAsksOneName)
{
    wire.Answer = Devices_Answer({{Converter(2, "conv-a", {10, 0, 0, 2}), 10}, {Converter(3, "conv-b", {10, 0, 0, 3}), 10}});
    const std::vector<TDcp_Device> found = Dcp_Identify(link, "conv-b").Devices;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Name_Of_Station, "conv-b");
    EXPECT_TRUE(Dcp_Identify(link, "conv-c").Devices.empty());
    // A fresh XID keeps a delayed answer to the first search out of the second.
    EXPECT_NE(Sent(0).Xid, Sent(1).Xid);

    // A device that ignores the filter and answers under its own name is not listed.
    wire.Answer = [](const std::vector<uint8_t>& sent) {
        const TDcp_Frame request = *Decode_Dcp_Frame(sent.data(), sent.size());
        return std::vector<TTimed_Frame>{{10, Encode_Dcp_Frame(Identify_Response(request, Converter(4, "deaf", {10, 0, 0, 4})))},
                                         {20, Encode_Dcp_Frame(Identify_Response(request, Converter(5, "conv-b", {10, 0, 0, 5})))}};
    };
    // Both devices answer with the right XID, so the search has to compare the name itself.
    const std::vector<TDcp_Device> named = Dcp_Identify(link, "conv-b").Devices;
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].Mac, Converter(5, "", {}).Mac);
}

TEST_F(Dcp_Search, SignalWaitsForTheDevicesAnswer)
{
    std::vector<TMac_Address> signalled;
    const TDcp_Device a = Converter(2, "conv-a", {10, 0, 0, 2});
    wire.Answer = Devices_Answer({{a, 30}}, &signalled);
    const uint64_t start = time.now;
    EXPECT_TRUE(Dcp_Signal(link, a.Mac).Confirmed);
    EXPECT_LT(time.now - start, 100u);  // no need to sit out the window
    EXPECT_EQ(signalled, std::vector<TMac_Address>{a.Mac});
    EXPECT_EQ(Sent(0).Destination, a.Mac);

    // Nobody has this MAC, so the wait ends without a confirmation.
    EXPECT_FALSE(Dcp_Signal(link, {0x02, 0, 0, 0, 0, 0x07}).Confirmed);
}

}  // namespace
