// Tests of the DCP responder: its answers to Identify within the spread, and to Signal.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "Build_Settings.h"
#include "dcp/Dcp_Responder.h"
#include "dcp/Dcp_Test_Support.h"

namespace {

const TMac_Address Converter_Mac{0x02, 0, 0, 0, 0, 0x20};

// The responder's port on the fake wire: the test puts requests in and reads what the responder sent.
class Dcp_Responder : public testing::Test {
protected:
    TFake_Time time;
    TFake_Wire wire{time, {}, {}, {}, {}};
    TFake_Port port{wire, Converter_Mac};
    std::string name = "conv-a";
    std::vector<TMac_Address> flashes;
    TDcp_Responder responder{port, [this] { return Converter_Identity(name, {{10, 0, 0, 2}, {255, 255, 255, 0}, {10, 0, 0, 1}}); },
                             [this](const TMac_Address& from) { flashes.push_back(from); }};

    // Delivers the request and runs the responder until ms have passed; the answers it sent, decoded.
    std::vector<TDcp_Frame> Ask(const TDcp_Frame& request, uint64_t ms)
    {
        wire.Pending.push_back({time.now, Encode_Dcp_Frame(request)});
        const size_t before = wire.Sent.size();
        for (uint64_t t = 0; t <= ms; t += 10, time.now += 10) responder.Poll(time.now);
        std::vector<TDcp_Frame> answers;
        for (size_t k = before; k < wire.Sent.size(); ++k) answers.push_back(*Decode_Dcp_Frame(wire.Sent[k].data(), wire.Sent[k].size()));
        return answers;
    }
};

TEST_F(Dcp_Responder, AnswersIdentifyForAllAndForItsNameWithinTheSpread)
{
    std::vector<TDcp_Frame> answers = Ask(Identify_Request(Our_Mac, 41, 1, std::nullopt), 0);
    ASSERT_EQ(answers.size(), 1u);  // factor 1: at once
    EXPECT_EQ(answers[0].Xid, 41u);
    EXPECT_EQ(answers[0].Destination, Our_Mac);
    TDcp_Device expected = Converter_Identity("conv-a", {{10, 0, 0, 2}, {255, 255, 255, 0}, {10, 0, 0, 1}});
    expected.Mac = Converter_Mac;
    EXPECT_EQ(Decode_Identify_Response(answers[0]), expected);
    EXPECT_EQ(Device_Text(expected), std::string("RA40210 (") + Build_Settings::Vendor_ID + " / " + Build_Settings::Device_ID + ")");

    EXPECT_EQ(Ask(Identify_Request(Our_Mac, 42, 50, "conv-a"), 490).size(), 1u);
    EXPECT_TRUE(Ask(Identify_Request(Our_Mac, 43, 50, "conv-b"), 600).empty());

    name = "renamed";  // a configuration written meanwhile answers the next request
    answers = Ask(Identify_Request(Our_Mac, 44, 1, std::nullopt), 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Decode_Identify_Response(answers[0])->Name_Of_Station, "renamed");
}

TEST_F(Dcp_Responder, SignalToItIsReportedAndConfirmed)
{
    const std::vector<TDcp_Frame> answers = Ask(Signal_Request(Our_Mac, Converter_Mac, 7), 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(Is_Signal_Done(answers[0]));
    EXPECT_EQ(answers[0].Xid, 7u);
    EXPECT_EQ(flashes, std::vector<TMac_Address>{Our_Mac});

    EXPECT_TRUE(Ask(Signal_Request(Our_Mac, {0x02, 0, 0, 0, 0, 0x21}, 8), 0).empty());  // for another device
    TDcp_Frame not_a_request = Signal_Request(Our_Mac, Converter_Mac, 9);
    not_a_request.Service_Type = Dcp_Service::Response;
    EXPECT_TRUE(Ask(not_a_request, 0).empty());
    EXPECT_EQ(flashes.size(), 1u);
}

}  // namespace
