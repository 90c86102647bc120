// Tests of the DCP frames: the Identify response read block by block, refused frames, the requests.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "dcp/Dcp_Device.h"
#include "dcp/Dcp_Test_Support.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Source of the requests built here, and so the destination of their answers; Response carries the
// same bytes as its destination.
const TMac_Address Searcher{0x02, 0, 0, 0, 0, 0x01};

// An Identify response written out by hand: an odd-length name with its padding byte, a block this program
// does not know (device options), the IP parameter, vendor text, IDs and role.
const TBytes Response = {
    0x02, 0, 0, 0, 0, 0x01, 0x02, 0, 0, 0, 0, 0x02, 0x88, 0x92,  // Ethernet
    0xFE, 0xFF, 0x05, 0x01, 0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x00, 0x46,  // Identify response, Xid, 70 bytes
    0x02, 0x02, 0x00, 0x07, 0x00, 0x00, 'c', 'o', 'n', 'v', '1', 0x00,
    0x02, 0x05, 0x00, 0x04, 0x00, 0x00, 0x02, 0x02,
    0x01, 0x02, 0x00, 0x0E, 0x00, 0x01, 192, 168, 2, 205, 255, 255, 255, 0, 192, 168, 2, 1,
    0x02, 0x01, 0x00, 0x09, 0x00, 0x00, 'R', 'A', '4', '0', '2', '1', '0', 0x00,
    0x02, 0x03, 0x00, 0x06, 0x00, 0x00, 0x0A, 0x8C, 0x40, 0x21,
    0x02, 0x04, 0x00, 0x04, 0x00, 0x00, 0x01, 0x00,
};

// What Response has to decode to. The MAC comes from the Ethernet source address, not from a
// block; Ip_Info comes from the two bytes 0x0001 ahead of the IP address.
TDcp_Device Expected_Device()
{
    TDcp_Device d;
    d.Mac = Device_Mac;
    d.Name_Of_Station = "conv1";
    d.Ip = TDcp_Ip_Suite{{192, 168, 2, 205}, {255, 255, 255, 0}, {192, 168, 2, 1}};
    d.Vendor_Text = "RA40210";
    d.Vendor_Id = 0x0A8C;
    d.Device_Id = 0x4021;
    d.Role = 1;
    d.Ip_Info = Dcp_Ip_Info::Set;
    return d;
}

// The vector's size is the frame length the decoder sees; a refused frame gives an empty optional.
std::optional<TDcp_Device> Decode(const TBytes& b) { return Decode_Identify_Response(b.data(), b.size()); }

TEST(Dcp_Frame, IdentifyResponseIsReadBlockByBlock)
{
    EXPECT_EQ(Decode(Response), Expected_Device());
    EXPECT_EQ(Decode_Dcp_Frame(Response.data(), Response.size())->Xid, 0x12345678u);
    EXPECT_EQ(Device_Text(Expected_Device()), "RA40210 (0x0A8C / 0x4021)");

    TBytes tagged = Response;  // behind a VLAN tag
    // Byte 12 is where the two 6-byte MACs end. The four tag bytes move the EtherType to byte 16
    // and all that follows it by four.
    tagged.insert(tagged.begin() + 12, {0x81, 0x00, 0x00, 0x05});
    EXPECT_EQ(Decode(tagged), Expected_Device());
    TBytes trailing = Response;  // Ethernet padding after the service data
    // The data length still says 70, so reading has to stop there and not take the zeros for
    // further blocks.
    trailing.insert(trailing.end(), 8, 0);
    EXPECT_EQ(Decode(trailing), Expected_Device());
}

TEST(Dcp_Frame, ShortOrInconsistentFramesAreRefused)
{
    // Starts with an empty frame and ends one byte short: with 95 of the 96 bytes, 69 are left
    // where the data length says 70.
    for (size_t n = 0; n < Response.size(); ++n)
        EXPECT_FALSE(Decode(TBytes(Response.begin(), Response.begin() + static_cast<long>(n)))) << "cut at " << n;

    struct TCase {
        const char* What;
        size_t At;
        uint8_t Value;
    };
    // Offsets count from the first Ethernet byte. At 25 the data length becomes 72 with 70 bytes
    // there; at 29 the name block claims 80 with 66 left from byte 30 on.
    const TCase cases[] = {
        {"data length past the frame", 25, 0x48},
        {"block length past the data", 29, 0x50},
        {"another EtherType", 13, 0x93},
        {"an Identify request", 15, 0xFE},
        {"a request's service type", 17, 0x00},
    };
    for (const TCase& c : cases) {
        TBytes b = Response;
        b[c.At] = c.Value;
        EXPECT_FALSE(Decode(b)) << c.What;
    }

    // A known block too short for what it holds refuses the frame.
    for (TDcp_Option kind : {Dcp_Block::Ip_Parameter, Dcp_Block::Device_Id, Dcp_Block::Device_Role, Dcp_Block::Name_Of_Station}) {
        TDcp_Frame f = *Decode_Dcp_Frame(Response.data(), Response.size());
        // One byte cannot even hold the two that precede the content of a response block. Encoding
        // the frame anew gives it lengths that fit, so the refusal has to come from the block
        // itself.
        f.Blocks = {{kind, {0x00}}};
        const TBytes b = Encode_Dcp_Frame(f);
        EXPECT_FALSE(Decode(b)) << int(kind.Option) << "." << int(kind.Suboption);
    }

    // DCP allows a name of station of at most 240 bytes; a longer one makes the answer malformed.
    for (size_t length : {Dcp_Max_Name_Bytes, Dcp_Max_Name_Bytes + 1}) {
        TDcp_Frame f = *Decode_Dcp_Frame(Response.data(), Response.size());
        // The two extra bytes are the block's leading zeros, which do not count as name: 240
        // passes with a block length of 242.
        TBytes name(2 + length, 'n');
        name[0] = name[1] = 0;
        f.Blocks = {{Dcp_Block::Name_Of_Station, name}};
        const std::optional<TDcp_Device> d = Decode(Encode_Dcp_Frame(f));
        EXPECT_EQ(d.has_value(), length <= Dcp_Max_Name_Bytes) << length;
    }
}

TEST(Dcp_Frame, RequestsAreEncodedAsOnTheWire)
{
    // The Identify multicast address, a response delay of 50 (0x0032) and one block, 0xFF 0xFF
    // with length 0, that asks for all devices. The encoder itself has to fill the 30 bytes up to
    // 60.
    const TBytes all = Padded({0x01, 0x0E, 0xCF, 0, 0, 0, 0x02, 0, 0, 0, 0, 0x01, 0x88, 0x92, 0xFE, 0xFE, 0x05, 0x00,
                               0x01, 0x02, 0x03, 0x04, 0x00, 0x32, 0x00, 0x04, 0xFF, 0xFF, 0x00, 0x00});
    EXPECT_EQ(Encode_Dcp_Frame(Identify_Request(Searcher, 0x01020304, 50, std::nullopt)), all);

    // The block length stays 5, but the zero that makes the block even counts in the data length:
    // 4 + 5 + 1 = 10. Unlike in a response, no two bytes precede the name.
    const TBytes by_name = Padded({0x01, 0x0E, 0xCF, 0, 0, 0, 0x02, 0, 0, 0, 0, 0x01, 0x88, 0x92, 0xFE, 0xFE, 0x05, 0x00,
                                   0x01, 0x02, 0x03, 0x04, 0x00, 0x32, 0x00, 0x0A, 0x02, 0x02, 0x00, 0x05, 'c', 'o', 'n',
                                   'v', '1', 0x00});
    EXPECT_EQ(Encode_Dcp_Frame(Identify_Request(Searcher, 0x01020304, 50, "conv1")), by_name);

    // A Signal goes to one device's MAC instead of the multicast address, with zero in the delay
    // field.
    const TBytes signal = Padded({0x02, 0, 0, 0, 0, 0x02, 0x02, 0, 0, 0, 0, 0x01, 0x88, 0x92, 0xFE, 0xFD, 0x04, 0x00,
                                  0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0x00, 0x00, 0x08, 0x05, 0x03, 0x00, 0x04, 0x00, 0x00,
                                  0x01, 0x00});
    EXPECT_EQ(Encode_Dcp_Frame(Signal_Request(Searcher, Device_Mac, 0xAABBCCDD)), signal);
}

TEST(Dcp_Frame, DeviceSideAnswersWhatTheSearchReads)
{
    const TDcp_Frame request = Identify_Request(Searcher, 77, 50, std::nullopt);
    const TBytes answer = Encode_Dcp_Frame(Identify_Response(request, Expected_Device()));
    EXPECT_EQ(Decode(answer), Expected_Device());
    EXPECT_EQ(Decode_Dcp_Frame(answer.data(), answer.size())->Destination, Searcher);

    const TDcp_Frame signal = Signal_Request(Searcher, Device_Mac, 78);
    const TBytes done = Encode_Dcp_Frame(Signal_Response(signal, Device_Mac));
    const TDcp_Frame decoded = *Decode_Dcp_Frame(done.data(), done.size());
    EXPECT_TRUE(Is_Signal_Done(decoded));
    EXPECT_EQ(decoded.Xid, 78u);
    EXPECT_FALSE(Is_Signal_Done(signal));  // the request itself is no answer
}

TEST(Dcp_Frame, IdentifyFilters)
{
    const TDcp_Device d = Expected_Device();
    const TDcp_Block own_name{Dcp_Block::Name_Of_Station, {'c', 'o', 'n', 'v', '1'}};
    const TDcp_Block own_address = Ip_Filter({{192, 168, 2, 205}, {255, 255, 0, 0}, {0, 0, 0, 0}});  // the address alone counts
    auto request = [](std::vector<TDcp_Block> filters) { return Identify_Request(Searcher, 1, 1, std::move(filters)); };
    struct TCase {
        const char* What;
        TDcp_Frame Request;
        bool Answers;
    };
    // Filters in one request must all match, so the own name with vendor 0x002A gets no answer.
    // Names are compared whole: conv does not find conv1.
    const TCase cases[] = {
        {"all", Identify_Request(Searcher, 1, 1, std::nullopt), true},
        {"own name", Identify_Request(Searcher, 1, 1, "conv1"), true},
        {"another name", Identify_Request(Searcher, 1, 1, "conv2"), false},
        {"a name it begins with", Identify_Request(Searcher, 1, 1, "conv"), false},
        {"own address", request({own_address}), true},
        {"another address", request({Ip_Filter({{192, 168, 2, 206}, {255, 255, 255, 0}, {192, 168, 2, 1}})}), false},
        {"own device ID", request({Device_Id_Filter(0x0A8C, 0x4021)}), true},
        {"another device ID", request({Device_Id_Filter(0x0A8C, 0x4022)}), false},
        {"own name and address", request({own_name, own_address}), true},
        {"own name, another device ID", request({own_name, Device_Id_Filter(0x002A, 0x4021)}), false},
        {"own address and device ID", request({own_address, Device_Id_Filter(0x0A8C, 0x4021)}), true},
        {"a filter it does not offer", request({{TDcp_Option{3, 61}, {1, 2}}}), false},
        {"a Signal request", Signal_Request(Searcher, Device_Mac, 1), false},
    };
    for (const TCase& c : cases) EXPECT_EQ(Identify_Matches(c.Request, d), c.Answers) << c.What;
    TDcp_Device without_address = d;
    without_address.Ip.reset();
    EXPECT_FALSE(Identify_Matches(request({own_address}), without_address));
    without_address.Ip = TDcp_Ip_Suite{};  // a fresh converter holds 0.0.0.0, which no one asks for
    EXPECT_FALSE(Identify_Matches(request({Ip_Filter({})}), without_address));
}

TEST(Dcp_Frame, MacTexts)
{
    EXPECT_EQ(Mac_Text({0x00, 0x1B, 0x1E, 0xAB, 0xCD, 0xEF}), "00:1b:1e:ab:cd:ef");
    // Colons or hyphens, capitals or small letters are taken. The last text has the right length
    // of 17, so the places of the separators have to be checked too.
    const std::pair<const char*, bool> cases[] = {
        {"00:1b:1e:ab:cd:ef", true}, {"00-1B-1E-AB-CD-EF", true}, {"00:1b:1e:ab:cd", false},
        {"00:1b:1e:ab:cd:eg", false}, {"00:1b:1e:ab:cd:ef:", false}, {"001b:1e:ab:cd:ef0", false},
    };
    for (const auto& [text, ok] : cases) {
        const std::optional<TMac_Address> mac = Parse_Mac_Text(text);
        EXPECT_EQ(mac.has_value(), ok) << text;
        if (ok) {
            EXPECT_EQ(*mac, (TMac_Address{0x00, 0x1B, 0x1E, 0xAB, 0xCD, 0xEF})) << text;
        }
    }
}

}  // namespace
