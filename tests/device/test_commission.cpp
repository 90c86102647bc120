// Tests of the commissioning run against fake network and tool: who is assigned, how many tools run at once,
// what a stop leaves, and how the tool's report is read.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <map>

#include "device/Commission.h"
#include "device/Commission_Report.h"
#include "device/Plan_Image.h"
#include "device/Plan_Test_Support.h"
#include "device/Plan_Watch.h"

namespace {

// The tool: ends after Polls looks with Exit, having printed Output.
class TFake_Tool final : public IRunning_Process {
public:
    TFake_Tool(int polls, int exit, int& running) : polls_(polls), exit_(exit), running_(running) { ++running_; }
    bool Has_Exited() override
    {
        if (!ended_ && (--polls_ <= 0 || stopped_)) {
            ended_ = true;
            --running_;
        }
        return ended_;
    }
    std::optional<int> Exit_Code() const override { return ended_ ? std::optional<int>(stopped_ ? 1 : exit_) : std::nullopt; }
    void Request_Stop() override { stopped_ = true; }

private:
    int polls_, exit_;
    int& running_;
    bool ended_ = false, stopped_ = false;
};

class TFake_Services final : public ICommission_Services {
public:
    std::vector<TDcp_Device> Devices;
    std::map<TMac_Address, uint8_t> Refuse;  // the block error a device answers a Set with
    std::map<TMac_Address, int> Silent_Searches;  // the first searches a device misses
    std::vector<std::pair<TMac_Address, TDcp_Assignment>> Sets;
    std::vector<std::string> Jobs;
    std::map<std::string, int> Exit_Of_Job;  // by the row folder's name in the job's path; 0 otherwise
    std::function<void()> On_Poll;
    int Running = 0, Most_Running = 0, Searches = 0;
    uint64_t Now = 1000;

    // A search takes its second, each poll its wait; nothing else moves the clock.
    TDcp_Identify_Result Search() override
    {
        ++Searches;
        Now += 1000;
        std::vector<TDcp_Device> answering = Devices;
        std::erase_if(answering, [&](const TDcp_Device& d) { return Searches <= Silent_Searches[d.Mac]; });
        return {answering, std::nullopt};
    }
    TDcp_Set_Result Set(const TMac_Address& device, const TDcp_Assignment& a) override
    {
        Sets.push_back({device, a});
        TDcp_Set_Result r;
        r.Answered = true;
        if (Refuse.count(device)) r.Refused = TDcp_Block_Result{Dcp_Block::Ip_Parameter, Refuse[device]};
        for (TDcp_Device& d : Devices)
            if (d.Mac == device && !r.Refused) {
                d.Ip = a.Ip;
                d.Name_Of_Station = *a.Name_Of_Station;
            }
        return r;
    }
    std::unique_ptr<IRunning_Process> Start_Tool(const std::string& job, const std::string&, const std::string& out, const std::string&) override
    {
        Jobs.push_back(job);
        int exit = 0;
        for (const auto& [folder, code] : Exit_Of_Job)
            if (job.find(folder) != std::string::npos) exit = code;
        Write_Test_File(out, "  written 1792 of 3584 bytes (50%)\n" + std::string(exit ? "Result: the device refused the protection code\n" : "Result: done\n"));
        auto tool = std::make_unique<TFake_Tool>(3, exit, Running);
        Most_Running = std::max(Most_Running, Running);
        return tool;
    }
    uint64_t Now_Ms() override { return Now; }
    void Sleep(int ms) override
    {
        Now += static_cast<uint64_t>(ms);
        if (On_Poll) On_Poll();
    }
};

TDcp_Device Device(uint8_t n, const std::string& name = "", TIPv4 ip = {})
{
    TDcp_Device d;
    d.Mac = {2, 0, 0, 0, 0, n};
    d.Name_Of_Station = name;
    d.Ip = TDcp_Ip_Suite{ip, {}, {}};
    d.Vendor_Id = 0x0A8C;
    return d;
}

class Commission : public TPlan_Test {
protected:
    std::vector<TPlan_Target> Targets(int count)
    {
        std::vector<TPlan_Row> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back(Row("02:00:00:00:00:" + std::string(i < 16 ? "0" : "") + Hex(i), "conv-" + std::to_string(i), "10.5.0." + std::to_string(100 + i)));
        const TPlan_Check c = Check(rows);
        EXPECT_TRUE(c.Passed());
        return c.Targets;
    }
    static std::string Hex(int i)
    {
        const char* digits = "0123456789abcdef";
        return i < 16 ? std::string(1, digits[i]) : std::string{digits[i / 16], digits[i % 16]};
    }
    TCommission_Options Options(int parallel = 8) const { return {TUpdate_Option::Configuration, true, parallel, dir / "COMMISSION"}; }

    TFake_Services net;
    std::atomic<bool> stop{false};
};

TEST_F(Commission, EachRowEndsAsItsConverterAllowsAndNoMoreToolsRunThanAsked)
{
    const std::vector<TPlan_Target> targets = Targets(12);
    for (uint8_t n = 1; n <= 11; ++n) net.Devices.push_back(Device(n));  // 12 does not answer
    net.Devices[2] = Device(3, "conv-3", {10, 5, 0, 103});                 // has its name and address already
    net.Devices[2].Ip = TDcp_Ip_Suite{{10, 5, 0, 103}, {255, 255, 0, 0}, {10, 5, 0, 1}};
    net.Devices.push_back(Device(0x40, "other", {10, 5, 0, 105}));         // outside the plan, on row 5's address
    net.Refuse[{2, 0, 0, 0, 0, 4}] = Dcp_Block_Error::In_Operation;
    net.Exit_Of_Job["02-00-00-00-00-06"] = 1;
    net.Silent_Searches[{2, 0, 0, 0, 0, 2}] = 2;  // busy: found by the third search
    TCommission run(ws, texts, targets, Options(3), net);
    int finished = 0;
    run.On_Report = [&] { ++finished; };
    run.Run(stop);

    EXPECT_EQ(net.Most_Running, 3);
    const std::vector<TRow_Progress> rows = run.Rows();
    struct TExpect {
        size_t Row;
        TRow_State State;
        TStep Assigned, Updated, Verified;
        std::string Failure;
    };
    const TExpect expected[] = {
        {0, TRow_State::Done, TStep::Done, TStep::Done, TStep::Done, ""},
        {1, TRow_State::Done, TStep::Done, TStep::Done, TStep::Done, ""},
        {2, TRow_State::Done, TStep::Not_Needed, TStep::Done, TStep::Done, ""},
        {3, TRow_State::Failed, TStep::Failed, TStep::Open, TStep::Open, "assign refused: " + texts[866]},
        {4, TRow_State::Failed, TStep::Failed, TStep::Open, TStep::Open, "another device already has the address: 10.5.0.105 (02:00:00:00:00:40)"},
        {5, TRow_State::Failed, TStep::Done, TStep::Failed, TStep::Open, "the update failed: the device refused the protection code"},
        {11, TRow_State::Not_Found, TStep::Open, TStep::Open, TStep::Open, "no converter answered with this MAC address"},
    };
    for (const TExpect& e : expected) {
        const TRow_Progress& p = rows[e.Row];
        EXPECT_EQ(p.State, e.State) << e.Row;
        EXPECT_EQ(p.Assigned, e.Assigned) << e.Row;
        EXPECT_EQ(p.Updated, e.Updated) << e.Row;
        EXPECT_EQ(p.Verified, e.Verified) << e.Row;
        EXPECT_EQ(p.Failure, e.Failure) << e.Row;
    }
    // Sets only to the rows that needed one and whose address is free; each kept over a restart.
    std::vector<TMac_Address> set_to;
    for (const auto& [mac, a] : net.Sets) {
        set_to.push_back(mac);
        EXPECT_TRUE(a.Permanent);
    }
    EXPECT_EQ(set_to.size(), 9u);
    EXPECT_EQ(std::count(set_to.begin(), set_to.end(), TMac_Address{2, 0, 0, 0, 0, 3}), 0);
    EXPECT_EQ(std::count(set_to.begin(), set_to.end(), TMac_Address{2, 0, 0, 0, 0, 5}), 0);
    EXPECT_EQ(net.Jobs.size(), 9u);  // no tool for the refused, the address held and the missing row
    EXPECT_FALSE(run.Succeeded());
    EXPECT_EQ(finished, 14);  // the start, each row once, and the end
    EXPECT_EQ(run.Not_In_Plan().size(), 1u);

    // Each row's job names its own image, which holds the row's name and address.
    const std::string job = Read_File(Join_Path(run.Row_Dir(0), "Ethernet_Update.xml")).value_or("");
    EXPECT_NE(job.find("<IP_Address_Dev>10.5.0.101</IP_Address_Dev>"), std::string::npos) << job;
    EXPECT_NE(job.find(Join_Path(Join_Path(run.Row_Dir(0), "bin"), "bank.bin")), std::string::npos) << job;
    const std::optional<std::string> bank = Read_File(Join_Path(Join_Path(run.Row_Dir(0), "bin"), "bank.bin"));
    ASSERT_TRUE(bank);
    EXPECT_EQ(std::vector<uint8_t>(bank->begin(), bank->end()), Build_Plan_Image(Configuration_Workspace(ws, "P"), targets[0]).Bytes);
    const std::vector<std::vector<std::string>> lines = Result_Lines(texts, run);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], (std::vector<std::string>{"02:00:00:00:00:01", "conv-1", "10.5.0.101", "yes", "yes", "yes", "yes", "0.2", ""}));
    EXPECT_EQ(lines[3][4], "-");
    const std::string json = Result_Json(texts, run);
    EXPECT_EQ(json.substr(0, json.find('}') + 1),
              "[{\"mac\":\"02:00:00:00:00:01\",\"name_of_station\":\"conv-1\",\"ip\":\"10.5.0.101\",\"found\":\"yes\",\"assigned\":\"yes\","
              "\"updated\":\"yes\",\"verified\":\"yes\",\"seconds\":\"0.2\",\"failure\":\"\"}");
    EXPECT_EQ(lines[13], (std::vector<std::string>{"02:00:00:00:00:40", "other", "10.5.0.105", "yes", "-", "-", "-", "", "not in the plan, left untouched"}));
}

TEST_F(Commission, AStopAsksRunningToolsToStopAndStartsNoMore)
{
    const std::vector<TPlan_Target> targets = Targets(6);
    for (uint8_t n = 1; n <= 6; ++n) net.Devices.push_back(Device(n));
    net.On_Poll = [&] { stop = true; };
    TCommission run(ws, texts, targets, Options(2), net);
    run.Run(stop);
    EXPECT_EQ(net.Jobs.size(), 2u);
    EXPECT_EQ(net.Running, 0);  // every tool asked was waited for
    EXPECT_EQ(net.Searches, 1);  // no verification after a stop
    for (const TRow_Progress& p : run.Rows()) {
        EXPECT_EQ(p.State, TRow_State::Cancelled);
        EXPECT_EQ(p.Failure, "cancelled before it was finished");
    }
}

TEST_F(Commission, AStopBeforeTheAssignSendsNothing)
{
    const std::vector<TPlan_Target> targets = Targets(2);
    net.Devices = {Device(1), Device(2)};
    stop = true;
    TCommission run(ws, texts, targets, Options(), net);
    run.Run(stop);
    EXPECT_TRUE(net.Sets.empty());
    EXPECT_TRUE(net.Jobs.empty());
    EXPECT_EQ(run.Rows()[0].State, TRow_State::Cancelled);
}

TEST(Commission_Tool_Report, PercentAndFailureAreReadFromItsLastLines)
{
    struct TCase {
        const char* Output;
        bool Read_Back;
        int Percent;
    };
    const TCase cases[] = {
        {"", true, 0},
        {"  written 1024 of 4096 bytes (25%)\n", false, 25},
        {"  written 1024 of 4096 bytes (25%)\n", true, 12},
        {"  written 4096 of 4096 bytes (100%)\n  read 2048 of 4096 bytes (50%)\r\n", true, 75},
        {"  written 10 of 10 bytes (100%)\nResult: done\n", true, 50},
    };
    for (const TCase& c : cases) EXPECT_EQ(Tool_Percent(c.Output, c.Read_Back), c.Percent) << c.Output;
    EXPECT_EQ(Tool_Failure("a\nResult: no answer from the device\nb\n"), "no answer from the device");
    EXPECT_EQ(Tool_Failure("a\nlast words\n"), "last words");
}

using Plan_Watch = Commission;

TEST_F(Plan_Watch, OnlyConvertersOfThePlanThatLostNameOrAddressAreGivenThemBack)
{
    const std::vector<TPlan_Target> targets = Targets(3);
    net.Devices = {Device(1, "", {10, 5, 0, 101}), Device(2, "conv-2", {}), Device(3, "changed", {10, 5, 0, 99}), Device(9)};
    net.Refuse[{2, 0, 0, 0, 0, 2}] = Dcp_Block_Error::Resource_Error;
    const std::vector<TWatch_Event> events = Watch_Pass(net, texts, targets);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Row, 0u);
    EXPECT_TRUE(events[0].Restored);
    EXPECT_EQ(events[0].Text, "Name and address given back: 02:00:00:00:00:01 conv-1 10.5.0.101");
    EXPECT_FALSE(events[1].Restored);
    EXPECT_EQ(events[1].Text, "Name and address could not be given back: 02:00:00:00:00:02 conv-2 10.5.0.102: " + texts[864]);
    EXPECT_EQ(net.Sets.size(), 2u);
    EXPECT_TRUE(Watch_Pass(net, texts, targets).size() == 1);  // the refusing one is asked again next time
}

}  // namespace
