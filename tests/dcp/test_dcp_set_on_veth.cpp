// Commissioning over a veth pair between network namespaces: the simulator as a converter out of its box in one,
// ro40210 assigning, resetting and updating in the other, and every Set frame read back by tshark.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <memory>

#include "dcp/Dcp_Veth_Support.h"

namespace {

class Dcp_Set_On_Veth : public testing::Test {
protected:
    void SetUp() override
    {
        if (!link.Ok) GTEST_SKIP() << link.Why_Not;
        mac = Device_Mac(link);
        interface = " --interface " + link.Search_If + " ";
    }
    // The simulator on its own loopback address: only a Set can bring it onto the link's address.
    void Start_Device(const std::string& more = "")
    {
        device.reset();
        device = std::make_unique<TBackground>(Simulator(ws, link, "127.0.0.2", more), dir, "device");
        ASSERT_NE(device->Read_Until("listening"), "");
    }
    TCli_Run Run(const std::string& args) { return Search_Side(link, dir.Path(), args); }
    // The first three columns of the search's one line: name of station, address, MAC.
    std::string Found()
    {
        const TCli_Run r = Run("discover" + interface);
        const size_t third = r.Out.find('\t', r.Out.find('\t', r.Out.find('\t') + 1) + 1);
        return r.Out.substr(0, third);
    }

    TVeth_Link link;
    TTemp_Dir dir;
    TUpdate_Workspace ws;
    std::unique_ptr<TBackground> device;
    std::string mac, interface;
    const std::string mask = " --mask 255.255.255.0";
};

TEST_F(Dcp_Set_On_Veth, AFreshConverterGetsAddressAndNameTakesAnUpdateThereAndIsResetToFactory)
{
    if (!Has_Tshark()) GTEST_SKIP() << "tshark is not installed";
    const std::string capture = dir / "link.pcapng";
    TBackground dumpcap(link.In_Search() + "dumpcap -q -i " + link.Search_If + " -w " + Shell_Quoted(capture), dir, "dumpcap");
    ASSERT_NE(dumpcap.Read_Until("Capturing on"), "");
    Start_Device();
    EXPECT_EQ(Found(), "\t0.0.0.0\t" + mac);

    const TCli_Run assigned = Run("assign" + interface + mac + " --ip " + link.Device_Ip + mask + " --gateway 10.210.0.1 --name Conv-New");
    ASSERT_EQ(assigned.Exit, 0) << assigned.Err;
    EXPECT_NE(device->Read_Until("listening on " + link.Device_Ip), "");
    EXPECT_EQ(Found(), "conv-new\t" + link.Device_Ip + "\t" + mac);
    EXPECT_NE(Run("discover --json" + interface).Out.find("\"ip_set\":true,\"dhcp\":false,\"address_conflict\":false"), std::string::npos);
    Configure(ws, link, "conv-new");
    const TCli_Run update = Search_Side(link, ws.Dir(), "--project P update --ip " + link.Device_Ip + " --option 2");
    EXPECT_EQ(update.Exit, 0) << update.Out << update.Err;

    // A temporary name lasts until the restart, a permanent one over it.
    EXPECT_EQ(Run("assign" + interface + mac + " --name conv-temp --temporary").Exit, 0);
    EXPECT_EQ(Found(), "conv-temp\t" + link.Device_Ip + "\t" + mac);
    Start_Device();
    EXPECT_EQ(Found(), "conv-new\t" + link.Device_Ip + "\t" + mac);
    EXPECT_EQ(Run("assign" + interface + mac + " --name conv-kept").Exit, 0);
    Start_Device();
    EXPECT_EQ(Found(), "conv-kept\t" + link.Device_Ip + "\t" + mac);

    // Another device (no one has this MAC) may not take the converter's address, unless forced.
    const std::string other = " 02:00:00:00:00:99 --ip " + link.Device_Ip + mask;
    const TCli_Run conflict = Run("assign" + interface + other);
    EXPECT_EQ(conflict.Exit, 1);
    EXPECT_EQ(conflict.Err, "Another device already has the address " + link.Device_Ip + " (" + mac + ").\n");
    const TCli_Run forced = Run("assign" + interface + other + " --force");
    EXPECT_EQ(forced.Exit, 1);
    EXPECT_EQ(forced.Err, "No converter answered.\n");

    EXPECT_EQ(Run("reset" + interface + mac).Exit, 0);
    EXPECT_EQ(Found(), "\t0.0.0.0\t" + mac);

    device.reset();
    dumpcap.Stop();
    const std::vector<std::vector<std::string>> frames =
        Dcp_Fields(capture, dir, {"pn_dcp.service_id", "pn_dcp.service_type", "pn_dcp.option", "pn_dcp.block_qualifier",
                                  "pn_dcp.block_qualifier_reset", "pn_dcp.suboption_ip_ip", "pn_dcp.suboption_ip_subnetmask",
                                  "pn_dcp.suboption_ip_standard_gateway", "pn_dcp.suboption_device_nameofstation",
                                  "pn_dcp.suboption_control", "pn_dcp.block_error"});
    std::vector<std::vector<std::string>> sets;
    size_t by_address = 0;
    for (const std::vector<std::string>& f : frames) {
        if (f[0] == "4") sets.emplace_back(f.begin() + 1, f.end());
        if (f[0] == "5" && f[1] == "0" && f[2] == "1") by_address += f[5] == link.Device_Ip;  // the conflict checks
    }
    EXPECT_EQ(by_address, 3u);
    // Type, options, qualifiers, reset mode, address, mask, gateway, name, control suboptions, block errors.
    const std::string ip = link.Device_Ip, m = "255.255.255.0";
    const std::vector<std::vector<std::string>> expected = {
        {"0", "1,2,5", "1,1,0", "", ip, m, "10.210.0.1", "conv-new", "2", ""},  // permanent address and name, then Stop
        {"1", "5,5,5", "", "", "", "", "", "", "4,4,4,2", "0,0,0"},
        {"0", "2,5", "0,0", "", "", "", "", "conv-temp", "2", ""},  // temporary
        {"1", "5,5", "", "", "", "", "", "", "4,4,2", "0,0"},
        {"0", "2,5", "1,0", "", "", "", "", "conv-kept", "2", ""},
        {"1", "5,5", "", "", "", "", "", "", "4,4,2", "0,0"},
        {"0", "1,5", "1,0", "", ip, m, "0.0.0.0", "", "2", ""},  // forced, to nobody: three tries
        {"0", "1,5", "1,0", "", ip, m, "0.0.0.0", "", "2", ""},
        {"0", "1,5", "1,0", "", ip, m, "0.0.0.0", "", "2", ""},
        {"0", "5,5", "0", "4", "", "", "", "", "6,2", ""},        // reset of the communication parameters
        {"1", "5,5", "", "", "", "", "", "", "4,6,4,2", "0,0"},
    };
    EXPECT_EQ(sets, expected);
}

TEST_F(Dcp_Set_On_Veth, EveryBlockErrorTheConverterAnswersIsNamed)
{
    const std::pair<int, std::string> errors[] = {
        {1, "The converter does not support this option."},
        {2, "The converter does not support this suboption."},
        {3, "The converter could not set this suboption."},
        {4, "The converter has no resources to carry out the request."},
        {5, "The converter cannot set this now for local reasons."},
        {6, "The converter is in operation: the change is refused."},
    };
    for (const auto& [code, text] : errors) {
        Start_Device(" --refuse-set " + std::to_string(code));
        const TCli_Run refused = Run("assign" + interface + mac + " --name conv-x");
        EXPECT_EQ(refused.Exit, 1) << code;
        EXPECT_EQ(refused.Err, text + "\n") << code;
        EXPECT_EQ(Run("reset" + interface + mac).Err, text + "\n") << code;
    }
    EXPECT_EQ(Found(), "\t0.0.0.0\t" + mac);  // nothing was taken
}

}  // namespace
