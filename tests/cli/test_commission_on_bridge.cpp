// Commissioning a plan over a Linux bridge in a network namespace: simulated converters, each in a namespace
// of its own, ro40210 in another; all rows, a missing device, a refused protection code, a device that stops
// in the middle of its update, a wrong MAC in the plan, the plan check and the watch after a reset.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "device/Plan_Image.h"
#include "support/Bridge_Net.h"
#include "support/Cli_Runner.h"
#include "support/Update_Test_Support.h"

namespace {

class Commission_On_Bridge : public testing::Test {
protected:
    void Make_Net(int devices)
    {
        net = std::make_unique<TBridge_Net>(devices);
        if (!net->Ok) GTEST_SKIP() << net->Why_Not;
        interface = {"--interface", net->Search_If};
    }
    // The simulator of device i out of its box: on its own loopback address until a Set gives it the link's.
    void Start_Device(int i, const std::vector<std::string>& faults = {})
    {
        std::vector<std::string> argv = net->Device_Argv(i);
        argv.insert(argv.end(), {RA40210_SIMULATOR_PATH, "--address", "127.0.0.2", "--memory", Memory(i), "--dcp-interface", net->Device_If(i)});
        argv.insert(argv.end(), faults.begin(), faults.end());
        devices.push_back(std::make_unique<TChild_Process>(argv, dir / ("device-" + std::to_string(i) + ".txt")));
        ASSERT_TRUE(devices.back()->Wait_For_Output("listening", 10000)) << devices.back()->Output();
    }
    // What the update tool of the device with that MAC (its folder's form) printed.
    std::string Tool_Output(const std::string& mac_folder) const
    {
        return Join_Path(Join_Path(Join_Path(ws.Dir(), "COMMISSION"), mac_folder), "Ethernet_Update.out");
    }
    std::string Memory(int i) const { return dir / ("memory-" + std::to_string(i)); }
    std::optional<std::string> Region(int i, const std::string& region) const { return Read_File(Join_Path(Memory(i), region + ".bin")); }

    // The plan's row for device i: its MAC, name conv-<i>, its address, configuration P.
    static TPlan_Row Row(int i) { return {0, TBridge_Net::Device_Mac(i), "conv-" + std::to_string(i), TBridge_Net::Device_Ip(i), "255.255.255.0", "", "P"}; }
    std::string Write_Plan(const std::vector<TPlan_Row>& rows) const
    {
        const std::string path = dir / "plan.csv";
        EXPECT_TRUE(Write_Plan_File(path, rows));
        return path;
    }
    TCli_Run Cli(std::vector<std::string> args) const
    {
        return Run_Cli(ws.Dir(), args, net->Search_Argv());
    }
    // The image ro40210 should have sent for the row: the configuration's with the row's values.
    std::vector<uint8_t> Expected_Image(const TPlan_Row& row) const
    {
        TWorkspace w = ws.Workspace;
        w.Projects_Dir = Join_Path(ws.Dir(), "PROJECTS");
        TLang_Strings L;
        Load_Default_Strings(L);
        const TPlan_Check check = Check_Plan(w, L, {row});
        EXPECT_TRUE(check.Passed());
        return check.Passed() ? Build_Plan_Image(Configuration_Workspace(w, "P"), check.Targets[0]).Bytes : std::vector<uint8_t>{};
    }
    // The CSV report's lines, each split into its cells (a quoted cell may hold ";").
    static std::vector<std::vector<std::string>> Csv_Lines(const std::string& text)
    {
        std::vector<std::vector<std::string>> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> cells(1);
            bool quoted = false;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') cells.back() += line[++i];
                else if (line[i] == '"') quoted = !quoted;
                else if (line[i] == ';' && !quoted) cells.emplace_back();
                else cells.back() += line[i];
            }
            lines.push_back(cells);
        }
        return lines;
    }

    TTemp_Dir dir;
    TUpdate_Workspace ws;
    std::unique_ptr<TBridge_Net> net;
    std::vector<std::unique_ptr<TChild_Process>> devices;
    std::vector<std::string> interface;
};

TEST_F(Commission_On_Bridge, TwentyConvertersEachEndAsTheirRowSaysAndOneFaultNeverReachesAnother)
{
    constexpr int Count = 20;
    Make_Net(Count);
    if (!net->Ok) return;
    enum { Missing = 16, Refuses_Protection = 17, Stops_Midway = 18, Wrong_Mac = 19 };
    for (int i = 0; i < Count; ++i) {
        if (i == Missing) continue;
        if (i == Refuses_Protection) Start_Device(i, {"--refuse-protection"});
        else if (i == Stops_Midway) Start_Device(i, {"--stop-after-blocks", "1"});
        else Start_Device(i);
    }
    std::vector<TPlan_Row> rows;
    for (int i = 0; i < Count; ++i) rows.push_back(Row(i));
    rows[Wrong_Mac].Mac = "02:52:4f:00:00:ee";
    const std::string report = dir / "report.csv";
    std::vector<std::string> args = {"commission"};
    args.insert(args.end(), interface.begin(), interface.end());
    args.insert(args.end(), {Write_Plan(rows), "--report", report});
    const TCli_Run run = Cli(args);
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;

    const std::vector<std::vector<std::string>> lines = Csv_Lines(Read_File(report).value_or(""));
    ASSERT_EQ(lines.size(), 1u + Count + 1) << run.Out;  // the header, the rows, the device outside the plan
    EXPECT_EQ(lines[0], (std::vector<std::string>{"mac", "name_of_station", "ip", "Found", "Assigned", "Updated", "Verified", "Seconds", "What failed"}));
    for (int i = 0; i < Count; ++i) {
        const std::vector<std::string>& l = lines[static_cast<size_t>(i) + 1];
        ASSERT_EQ(l.size(), 9u) << i;
        EXPECT_EQ(l[1], "conv-" + std::to_string(i));
        const std::vector<std::string> steps(l.begin() + 3, l.begin() + 7);
        if (i == Missing || i == Wrong_Mac) {
            EXPECT_EQ(steps, (std::vector<std::string>{"no", "-", "-", "-"})) << i;
            EXPECT_EQ(l[8], "no converter answered with this MAC address") << i;
        } else if (i == Refuses_Protection || i == Stops_Midway) {
            EXPECT_EQ(steps, (std::vector<std::string>{"yes", "yes", "no", "-"})) << i;
            EXPECT_EQ(l[8].rfind("the update failed: ", 0), 0u) << i << ": " << l[8];
        } else {
            EXPECT_EQ(steps, (std::vector<std::string>{"yes", "yes", "yes", "yes"})) << i << ": " << l[8];
            EXPECT_EQ(l[8], "") << i;
            const std::optional<std::string> image = Region(i, "configuration");
            ASSERT_TRUE(image) << i;
            EXPECT_EQ(Bytes_Of(*image), Expected_Image(rows[static_cast<size_t>(i)])) << i;
        }
    }
    EXPECT_EQ(lines.back(), (std::vector<std::string>{TBridge_Net::Device_Mac(Wrong_Mac), "", "0.0.0.0", "yes", "-", "-", "-", "", "not in the plan, left untouched"}));
    EXPECT_FALSE(Region(Wrong_Mac, "configuration"));
    EXPECT_FALSE(File_Exists(Join_Path(Memory(Wrong_Mac), "station.txt")));
    EXPECT_FALSE(Region(Refuses_Protection, "configuration"));
    // The table on standard output holds the same lines.
    EXPECT_NE(run.Out.find("not in the plan, left untouched"), std::string::npos);
}

TEST_F(Commission_On_Bridge, ThePlanCheckSaysEveryFaultWithItsLineAndSendsNothing)
{
    Make_Net(1);
    if (!net->Ok) return;
    Start_Device(0);
    Make_Cli_Project(ws.Dir(), "<Par_Gen><PROFINET_NAME_STATION>broken</PROFINET_NAME_STATION><RS232_BAUDRATE>9600</RS232_BAUDRATE></Par_Gen>",
                     "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183>");
    ASSERT_TRUE(Force_Dirs(Join_Path(ws.Dir(), "PROJECTS/EMPTY")));
    const std::string plan = dir.Write("faults.csv",
                                       "mac,name_of_station,ip,mask,gateway,configuration\n"
                                       "02:52:4f:00:00:01,conv-a,10.212.0.10,255.255.255.0,,P\n"          // 2: sound
                                       "02:52:4f:00:00:01,conv-b,10.212.0.11,255.255.255.0,,P\n"          // 3: the MAC of line 2
                                       "02:52:4f:00:00:03,conv-a,10.212.0.12,255.255.255.0,,P\n"          // 4: the name of line 2
                                       "02:52:4f:00:00:04,conv-d,10.212.0.10,255.255.255.0,,P\n"          // 5: the address of line 2
                                       "01:00:5e:00:00:05,-bad-,10.212.0.300,255.0.255.0,x,P\n"           // 6: every cell wrong
                                       "02:52:4f:00:00:07,conv-g,10.212.0.255,255.255.255.0,10.9.0.1,P\n"  // 7: broadcast; gateway outside
                                       "02:52:4f:00:00:08,conv-h,10.212.0.1,255.255.255.0,,P\n"           // 8: the interface's own
                                       "02:52:4f:00:00:09,conv-i,10.212.0.19,255.255.255.0,,MISSING\n"    // 9: no configuration
                                       "02:52:4f:00:00:0a,conv-j,10.212.0.20,255.255.255.0,,EMPTY\n"      // 10: no ParGen.xml
                                       "02:52:4f:00:00:0b,conv-name-too-long,10.212.0.21,255.255.255.0,,P\n"  // 11: longer than the image holds
                                       "02:52:4f:00:00:0c,conv-l,10.212.0.22\n");                          // 12: too few cells
    std::vector<std::string> args = {"plan", "check", plan};
    args.insert(args.end(), interface.begin(), interface.end());
    const TCli_Run run = Cli(args);
    EXPECT_EQ(run.Exit, 1);
    std::vector<std::string> said;
    std::istringstream err(run.Err);
    for (std::string line; std::getline(err, line);) said.push_back(line.substr(plan.size() + 2));
    const std::vector<std::string> expected = {
        "Line 3: This MAC address is also on line 2",
        "Line 4: This name of station is also on line 2",
        "Line 5: This IP address is also on line 2",
        "Line 6: Not the MAC address of one device: 01:00:5e:00:00:05",
        said.size() > 4 ? said[4] : "",  // the name's reason, as the assign says it
        "Line 6: Not an IPv4 address: 10.212.0.300",
        "Line 6: Not a network mask: 255.0.255.0",
        "Line 6: Not an IPv4 address: x",
        "Line 7: The address is its network's own or broadcast address: 10.212.0.255",
        "Line 7: The gateway lies outside the address's network: 10.9.0.1",
        "Line 8: The address is the interface's own: 10.212.0.1",
        "Line 9: No such configuration in PROJECTS: MISSING",
        "Line 10: The configuration has no ParGen.xml: EMPTY",
        said.size() > 13 ? said[13] : "",
        "Line 12: This line has another number of cells than the header (or an open quote)",
    };
    EXPECT_EQ(said, expected) << run.Err;
    EXPECT_EQ(said.size() > 4 ? said[4].rfind("Line 6: Not a valid name of station: ", 0) : 1, 0u);
    EXPECT_EQ(said.size() > 13 ? said[13].rfind("Line 11: With this row's name and address the configuration fails its check: ", 0) : 1, 0u);

    // commission checks the same way first and sends nothing: the device keeps no name.
    args[0] = "commission";
    args.erase(args.begin() + 1);
    const TCli_Run commission = Cli(args);
    EXPECT_EQ(commission.Exit, 1);
    EXPECT_EQ(commission.Err, run.Err);
    EXPECT_FALSE(File_Exists(Join_Path(Memory(0), "station.txt")));
}

TEST_F(Commission_On_Bridge, TheWatchGivesAConverterResetToFactoryItsNameAndAddressBack)
{
    Make_Net(1);
    if (!net->Ok) return;
    Start_Device(0);
    std::vector<std::string> argv = net->Search_Argv();
    argv.insert(argv.end(), {RO40210_CLI_PATH, "--workspace", ws.Dir(), "commission", "--interface", net->Search_If, Write_Plan({Row(0)}), "--watch"});
    TChild_Process watch(argv, dir / "watch.txt");
    ASSERT_TRUE(watch.Wait_For_Output("watching 1 converters", 120000)) << watch.Output();
    EXPECT_NE(watch.Output().find("02:52:4f:00:00:01  conv-0"), std::string::npos) << watch.Output();

    std::vector<std::string> reset = {"reset"};
    reset.insert(reset.end(), interface.begin(), interface.end());
    reset.push_back(TBridge_Net::Device_Mac(0));
    ASSERT_EQ(Cli(reset).Exit, 0);
    EXPECT_TRUE(watch.Wait_For_Output("Name and address given back: 02:52:4f:00:00:01 conv-0 10.212.0.10", 30000)) << watch.Output();
    std::vector<std::string> discover = {"discover"};
    discover.insert(discover.end(), interface.begin(), interface.end());
    EXPECT_EQ(Cli(discover).Out.substr(0, 18), "conv-0\t10.212.0.10");
    watch.Signal(SIGTERM);
    EXPECT_EQ(watch.Wait(30000), 0) << watch.Output();
}

// Stopped (SIGTERM, as Ctrl+C) or killed while its tools update the devices: every device, each holding a sound
// configuration before, that went into its boot loader is back in its application, and the report holds a line
// for every row.
TEST_F(Commission_On_Bridge, AStoppedOrKilledRunLeavesEveryDeviceInItsApplicationAndItsReportReadable)
{
    constexpr int Count = 6;
    for (const int signal_number : {SIGTERM, SIGKILL}) {
        devices.clear();
        net.reset();  // its namespaces go before the next are made under the same names
        Make_Net(Count);
        if (!net->Ok) return;
        for (int i = 0; i < Count; ++i) {
            std::filesystem::remove_all(To_Path(Memory(i)));
            ASSERT_TRUE(Force_Dirs(Memory(i)));
            Write_Test_File(Join_Path(Memory(i), "configuration.bin"), std::string(ws.Bank.begin(), ws.Bank.end()));
            Start_Device(i, {"--delay-ms", "20"});  // each answer a little late: the updates take a while
        }
        std::vector<TPlan_Row> rows;
        for (int i = 0; i < Count; ++i) rows.push_back(Row(i));
        const std::string report = dir / "report.csv";
        std::filesystem::remove(To_Path(report));
        std::filesystem::remove_all(To_Path(Join_Path(ws.Dir(), "COMMISSION")));  // the last run's tool outputs
        std::vector<std::string> argv = net->Search_Argv();
        argv.insert(argv.end(), {RO40210_CLI_PATH, "--workspace", ws.Dir(), "commission", "--interface", net->Search_If, Write_Plan(rows),
                                 "--parallel", "3", "--option", "2", "--report", report});
        TChild_Process run(argv, dir / "run.txt");
        // A transfer under way: some tool has reported written bytes.
        const auto writing = [&] {
            for (int i = 0; i < Count; ++i) {
                std::string mac = TBridge_Net::Device_Mac(i);
                std::replace(mac.begin(), mac.end(), ':', '-');
                if (Read_File(Tool_Output(mac)).value_or("").find(" written ") != std::string::npos) return true;
            }
            return false;
        };
        for (int waited = 0; !writing() && waited < 120000; waited += 5) usleep(5000);
        ASSERT_TRUE(writing()) << run.Output();
        run.Signal(signal_number);
        if (signal_number == SIGTERM) EXPECT_EQ(run.Wait(120000), 1) << run.Output();
        else run.Wait(10000);

        const std::vector<std::vector<std::string>> lines = Csv_Lines(Read_File(report).value_or(""));
        ASSERT_EQ(lines.size(), 1u + Count) << signal_number;
        for (const std::vector<std::string>& l : lines) EXPECT_EQ(l.size(), 9u) << signal_number;
        // A tool stopped or left alone ends in the application; the killed run's tools finish by themselves.
        for (int i = 0; i < Count; ++i) {
            TChild_Process& d = *devices[static_cast<size_t>(i)];
            const auto last_mode = [&] {
                const std::string out = d.Output();
                const size_t boot = out.rfind("restart into the boot loader"), app = out.rfind("restart into the application");
                return boot == std::string::npos || (app != std::string::npos && app > boot);
            };
            for (int waited = 0; !last_mode() && waited < 120000; waited += 10) usleep(10000);
            std::string mac = TBridge_Net::Device_Mac(i);
            std::replace(mac.begin(), mac.end(), ':', '-');
            EXPECT_TRUE(last_mode()) << signal_number << " device " << i << ":\n" << d.Output() << "\nits tool:\n"
                                     << Read_File(Tool_Output(mac)).value_or("");
        }
    }
}

}  // namespace
