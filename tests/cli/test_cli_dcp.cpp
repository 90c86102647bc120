// Tests of ro40210 flash, assign and reset: the arguments refused before any frame is sent.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include "support/Cli_Runner.h"

namespace {

// What flash, assign and reset refuse before any frame is sent: usage errors, exit 2, with the reason.
TEST(Cli_Dcp, SetsGoToOneDeviceWithValidValues)
{
    TTemp_Dir w;
    const std::string mac = "02:00:00:00:00:05";
    const std::vector<std::string> on = {"--interface", "ro-d21-none"};
    struct TCase {
        std::vector<std::string> Args;
        std::string Reason;
    };
    const TCase cases[] = {
        {{"flash", "ff:ff:ff:ff:ff:ff"}, "is a group address"},
        {{"flash", "01:0e:cf:00:00:00"}, "is a group address"},
        {{"reset", "FF-FF-FF-FF-FF-FF"}, "is a group address"},
        {{"assign", "03:00:00:00:00:01", "--name", "conv"}, "is a group address"},
        {{"assign", mac}, "give --ip with --mask, --name, or both"},
        {{"assign", mac, "--ip", "10.0.0.2"}, "--ip needs --mask"},
        {{"assign", mac, "--mask", "255.0.0.0"}, "--mask and --gateway go with --ip"},
        {{"assign", mac, "--ip", "10.0.0.256", "--mask", "255.0.0.0"}, "'10.0.0.256' is not an IPv4 address"},
        {{"assign", mac, "--name", "port-001"}, "Not a valid name of station: it has the form of a port name"},
        {{"assign", mac, "--name", "10.0.0.2"}, "Not a valid name of station: it has the form of an IPv4 address"},
        {{"assign", mac, "--name", "conv_1"}, "Not a valid name of station: only a-z"},
        {{"assign", mac, "--name", "a..b"}, "Not a valid name of station: a part between dots is empty"},
        {{"assign", mac, "--ip", "224.0.0.1", "--mask", "255.0.0.0"}, "Not a valid IP parameter: the address 224.0.0.1 is a multicast address"},
        {{"assign", mac, "--ip", "255.255.255.255", "--mask", "255.0.0.0"}, "is the broadcast address"},
        {{"assign", mac, "--ip", "10.0.0.255", "--mask", "255.255.255.0"}, "is its subnet's broadcast address"},
        {{"assign", mac, "--ip", "0.0.0.7", "--mask", "255.255.255.0"}, "lies in the network 0.0.0.0/8"},
        {{"assign", mac, "--ip", "10.0.0.2", "--mask", "255.0.255.0"}, "the mask 255.0.255.0 is not a run of ones"},
        {{"assign", mac, "--ip", "10.0.0.2", "--mask", "255.255.255.0", "--gateway", "10.0.1.1"}, "the gateway 10.0.1.1 is outside the subnet"},
        {{"assign", mac, "--ip", "10.0.0.2", "--mask", "255.0.0.0", "--name", "a_b"}, "Not a valid name of station"},
        {{"assign", mac, "--name", "conv", "--permanent"}, "unknown option '--permanent'"},
        {{"reset", mac, mac}, "one MAC address expected"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = c.Args;
        args.insert(args.begin() + 1, on.begin(), on.end());
        const TCli_Run r = Run_Cli(w.Path(), args);
        EXPECT_EQ(r.Exit, 2) << testing::PrintToString(c.Args);
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << r.Err;
    }
}

}  // namespace
