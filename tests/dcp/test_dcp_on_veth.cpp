// The search and the flash between two network namespaces: the device simulator in one, ro40210 in the
// other, and every DCP frame on the link read back by tshark, a decoder of its own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <filesystem>

#include "Build_Settings.h"
#include "common/UComon_Encoding.h"
#include "dcp/Dcp_Veth_Support.h"
#include "outputs/UBank_Layout.h"

namespace {

// A copy of ro40210 in dir, which every user may then read and search: another user's run takes it, and dir as
// its workspace, since the folders above the build may be closed to that user.
std::string Open_Copy_Of_Cli(const TTemp_Dir& dir)
{
    namespace fs = std::filesystem;
    const std::string copy = dir / "ro40210";
    std::error_code ec;
    fs::permissions(To_Path(dir.Path()), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec, ec);
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_TRUE(fs::copy_file(To_Path(RO40210_CLI_PATH), To_Path(copy), ec)) << ec.message();
    return copy;
}

struct TCaptured {
    std::string Protocols, Service_Id, Service_Type, Xid, Options, Name, Ip, Signal, Block_Error;
};

std::vector<TCaptured> Read_Capture(const std::string& capture, const TTemp_Dir& dir)
{
    std::vector<TCaptured> frames;
    for (const std::vector<std::string>& f :
         Dcp_Fields(capture, dir, {"frame.protocols", "pn_dcp.service_id", "pn_dcp.service_type", "pn_dcp.xid", "pn_dcp.option",
                                   "pn_dcp.suboption_device_nameofstation", "pn_dcp.suboption_ip_ip",
                                   "pn_dcp.suboption_control_signal_value", "pn_dcp.block_error"}))
        frames.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
    return frames;
}

TEST(Dcp_On_Veth, SearchFilterAndFlashReachTheConverterAndDecodeInTshark)
{
    TVeth_Link link;
    if (!link.Ok) GTEST_SKIP() << link.Why_Not;
    if (!Has_Tshark()) GTEST_SKIP() << "tshark is not installed";
    TTemp_Dir dir;
    const std::string capture = dir / "link.pcapng";
    TBackground dumpcap(link.In_Search() + "dumpcap -q -i " + link.Search_If + " -w " + Shell_Quoted(capture), dir, "dumpcap");
    ASSERT_NE(dumpcap.Read_Until("Capturing on"), "");
    TUpdate_Workspace ws;
    Configure(ws, link, "conv-a");
    const TBank_Build bank = Build_Bank_Image(ws.Workspace);
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
    Write_Test_File(ws.Memory("configuration"), std::string(bank.Bytes.begin(), bank.Bytes.end()));
    TBackground device(Simulator(ws, link), dir, "device");
    ASSERT_NE(device.Read_Until("listening"), "");
    const std::string mac = Device_Mac(link);

    auto ro40210 = [&](const std::string& args) { return Search_Side(link, dir.Path(), args); };
    const std::string device_text = std::string("RA40210 (") + Build_Settings::Vendor_ID + " / " + Build_Settings::Device_ID + ")";
    const std::string interface = "--interface " + link.Search_If;

    TCli_Run all = ro40210("discover " + interface);
    EXPECT_EQ(all.Exit, 0) << all.Err;
    EXPECT_EQ(all.Out, "conv-a\t" + link.Device_Ip + "\t" + mac + "\t" + device_text + "\n");
    TCli_Run other = ro40210("discover " + interface + " --name other-name");
    EXPECT_EQ(other.Exit, 1);
    EXPECT_EQ(other.Out, "");
    EXPECT_EQ(other.Err, "No converter answered.\n");
    TCli_Run named = ro40210("discover " + interface + " --json --name conv-a");
    EXPECT_EQ(named.Exit, 0) << named.Err;
    EXPECT_NE(named.Out.find("\"name_of_station\":\"conv-a\",\"ip\":\"" + link.Device_Ip + "\""), std::string::npos) << named.Out;
    EXPECT_NE(named.Out.find("\"mac\":\"" + mac + "\""), std::string::npos) << named.Out;
    TCli_Run flash = ro40210("flash " + interface + " " + mac);
    EXPECT_EQ(flash.Exit, 0) << flash.Err;
    if (flash.Exit == 0) {
        EXPECT_NE(device.Read_Until("search: flash requested by "), "");
    }
    EXPECT_EQ(ro40210("flash " + interface + " 02:00:00:00:00:99").Exit, 1);  // nobody has that address
    // Without the right to send raw frames the search says so, with the system's reason, and sends nothing.
    TTemp_Dir open;
    const std::string copy = Open_Copy_Of_Cli(open);
    const TCli_Run refused = Search_Side(link, open.Path(), "discover " + interface,
                                         "setpriv --reuid=65534 --regid=65534 --clear-groups ", copy);
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Err, "Sending raw network frames was refused: Operation not permitted\n");

    device.Stop();
    dumpcap.Stop();
    const std::vector<TCaptured> frames = Read_Capture(capture, dir);
    // Service, type, options, name, address, signal value, block error; the Xid is checked in pairs below.
    const std::vector<std::vector<std::string>> expected = {
        {"5", "0", "255", "", "", "", ""},                            // Identify, all
        {"5", "1", "2,1,2,2,2", "conv-a", link.Device_Ip, "", ""},    // its answer
        {"5", "0", "2", "other-name", "", "", ""},                    // Identify by another name: no answer
        {"5", "0", "2", "conv-a", "", "", ""},                        // Identify by its name
        {"5", "1", "2,1,2,2,2", "conv-a", link.Device_Ip, "", ""},
        {"4", "0", "5", "", "", "0x0100", ""},                        // Set, Control/Signal
        {"4", "1", "5", "", "", "", "0"},                             // its answer, no error
        {"4", "0", "5", "", "", "0x0100", ""},                        // to nobody
    };
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t k = 0; k < frames.size(); ++k) {
        const TCaptured& f = frames[k];
        EXPECT_EQ(f.Protocols, "eth:ethertype:pn_rt:pn_dcp") << k;
        EXPECT_EQ((std::vector<std::string>{f.Service_Id, f.Service_Type, f.Options, f.Name, f.Ip, f.Signal, f.Block_Error}),
                  expected[k])
            << k;
    }
    const size_t answers[] = {1, 4, 6};
    for (size_t k : answers) EXPECT_EQ(frames[k].Xid, frames[k - 1].Xid) << k;
    EXPECT_NE(frames[0].Xid, frames[2].Xid);
    EXPECT_NE(frames[2].Xid, frames[3].Xid);
    EXPECT_NE(frames[3].Xid, frames[5].Xid);
}

// The device's name of station is its own bytes: the list line shows them printable, the JSON stays valid.
TEST(Dcp_On_Veth, DiscoverShowsTheDevicesBytesPrintableAndAsValidJson)
{
    TVeth_Link link;
    if (!link.Ok) GTEST_SKIP() << link.Why_Not;
    TUpdate_Workspace ws;
    Configure(ws, link, "conv-a");
    std::vector<uint8_t> bank = Build_Bank_Image(ws.Workspace).Bytes;
    const std::string name = "a\x1B[2Jb\xFF\n";
    std::copy(name.begin(), name.end(), bank.begin() + static_cast<long>(Bank_Field::Station_Name.Offset));
    ASSERT_TRUE(Force_Dirs(ws.Dir() + "/memory"));
    Write_Test_File(ws.Memory("configuration"), std::string(bank.begin(), bank.end()));
    TTemp_Dir dir;
    TBackground device(Simulator(ws, link), dir, "device");
    ASSERT_NE(device.Read_Until("listening"), "");

    const TCli_Run text = Search_Side(link, dir.Path(), "discover --interface " + link.Search_If);
    EXPECT_EQ(text.Exit, 0) << text.Err;
    EXPECT_EQ(text.Out.substr(0, text.Out.find('\t', 20)), "a\\x1B[2Jb\\xFF\\x0A\t" + link.Device_Ip) << text.Out;
    const TCli_Run json = Search_Side(link, dir.Path(), "discover --json --interface " + link.Search_If);
    EXPECT_EQ(json.Exit, 0) << json.Err;
    EXPECT_NE(json.Out.find("\"name_of_station\":\"a\\u001b[2Jb\\ufffd\\u000a\""), std::string::npos) << json.Out;
    EXPECT_TRUE(Is_Valid_Utf8(json.Out));
}

TEST(Dcp_On_Veth, AfterAnUpdateOverTheLinkTheSearchShowsTheNewName)
{
    TVeth_Link link;
    if (!link.Ok) GTEST_SKIP() << link.Why_Not;
    TUpdate_Workspace ws;
    TTemp_Dir dir;
    TBackground device(Simulator(ws, link), dir, "device");
    ASSERT_NE(device.Read_Until("listening"), "");
    const std::string search = "discover --interface " + link.Search_If;
    const std::string mac = Device_Mac(link);
    // Before any configuration the converter has no name and no address.
    EXPECT_EQ(Search_Side(link, dir.Path(), search).Out.substr(0, 26), "\t0.0.0.0\t" + mac);

    Configure(ws, link, "conv-new");
    const TCli_Run update = Search_Side(link, ws.Dir(), "--project P update --ip " + link.Device_Ip + " --option 2");
    ASSERT_EQ(update.Exit, 0) << update.Out << update.Err;
    const TCli_Run after = Search_Side(link, dir.Path(), search);
    EXPECT_EQ(after.Exit, 0);
    EXPECT_EQ(after.Out.substr(0, after.Out.find('\t', 20)), "conv-new\t" + link.Device_Ip + "\t" + mac);
}

}  // namespace
