// Tests of starting a program: the wait for its end, the stop, its arguments and the wait text.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "device/UBoot.h"
#include "platform/Start_Program.h"
#include "common/UComon_Files.h"
#include "platform/Process_Launcher.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"
#include "support/Cli_Runner.h"
#include "support/Test_Fakes.h"
#include "support/Test_Temp_Dir.h"

namespace {

struct TFake_Process : IRunning_Process {
    int running_polls;  // polls that still find it running; negative: never ends
    int* polls;
    bool Has_Exited() override
    {
        ++*polls;
        return running_polls >= 0 && *polls > running_polls;
    }
    std::optional<int> Exit_Code() const override { return std::nullopt; }
    void Request_Stop() override { stops->push_back(*polls); }
    TFake_Process(int running, int* count, std::vector<int>* stop_polls) : running_polls(running), polls(count), stops(stop_polls) {}
    std::vector<int>* stops;
};

// Each wait moves the fake time on, as the real event's timed wait would.
struct TFake_Event : IWait_Event {
    TFake_Time& time;
    std::vector<int>* waits;
    void Wait(int wait_ms) override
    {
        waits->push_back(wait_ms);
        time.now += static_cast<uint64_t>(wait_ms);
    }
    TFake_Event(TFake_Time& t, std::vector<int>* w) : time(t), waits(w) {}
};

struct TFake_Launcher : IProcess_Launcher {
    explicit TFake_Launcher(TFake_Time& t) : time(t) {}
    TFake_Time& time;
    std::vector<std::string> events;  // names of the events created
    std::vector<int> event_waits;
    bool start_fails = false;
    int running_polls = 0;
    int polls = 0;
    std::vector<int> stops;  // the polls after which the program was asked to end
    std::string program, arguments;
    bool show = false;
    std::unique_ptr<IRunning_Process> Start(const std::string& p, const std::string& a, bool s) override
    {
        program = p;
        arguments = a;
        show = s;
        if (start_fails) return nullptr;
        return std::make_unique<TFake_Process>(running_polls, &polls, &stops);
    }
    std::unique_ptr<IWait_Event> Create_Event(const std::string& name) override
    {
        events.push_back(name);
        return std::make_unique<TFake_Event>(time, &event_waits);
    }
};

// A folder with a copy of the small program that records its arguments.
struct TRecorder_Folder {
    TTemp_Dir dir;
    std::string program = dir / ARGS_RECORDER_NAME;
    TRecorder_Folder() { std::filesystem::copy_file(To_Path(Program_Beside_Tests(ARGS_RECORDER_NAME)), To_Path(program)); }
    std::optional<std::string> Recorded() const { return Read_File(dir / "args.txt"); }
};

}  // namespace

TEST(Start_Program, WaitsForTheEndOrGivesUpAfter150Seconds)
{
    struct Case {
        const char* what;
        bool start_fails;
        int running_polls;
        size_t expected_waits;
        int expected_polls;
    } cases[] = {
        {"failed start ends at once", true, 0, 0, 0},
        {"ended at the first look: one more wait", false, 0, 1, 1},
        {"ends after three waits, then one more", false, 3, 4, 4},
        {"never ends: stops once 150000 ms have passed", false, -1, 15000, 15001},
    };
    for (const Case& c : cases) {
        TFake_Time time;
        TFake_Launcher launcher(time);
        launcher.start_fails = c.start_fails;
        launcher.running_polls = c.running_polls;
        Start_Program(launcher, time, time, "/opt/tool", "", 0);
        EXPECT_EQ(launcher.events, std::vector<std::string>{"HandleCed"}) << c.what;
        EXPECT_EQ(launcher.event_waits.size(), c.expected_waits) << c.what;
        EXPECT_EQ(launcher.polls, c.expected_polls) << c.what;
        for (int w : launcher.event_waits) EXPECT_EQ(w, 10) << c.what;
        EXPECT_EQ(time.waits, std::vector<int>(c.expected_waits, 0)) << c.what << ": the pump runs once a pass, never waiting";
    }
}

// A stop asked for during the wait reaches the program, which is then waited for as before.
TEST(Start_Program, AsksTheProgramToEndWhenAStopIsWantedAndGoesOnWaiting)
{
    TFake_Time time;
    TFake_Launcher launcher(time);
    launcher.running_polls = 10;
    int asked = 0;
    Start_Program(launcher, time, time, "/opt/tool", "", 0, [&] { return ++asked == 3; });
    EXPECT_EQ(launcher.stops, std::vector<int>{3});
    EXPECT_EQ(launcher.polls, 11);
}

TEST(Start_Program, PassesProgramArgumentsAndShowFlag)
{
    for (uint8_t tipo : {uint8_t{0}, uint8_t{1}, uint8_t{255}}) {
        TFake_Time time;
        TFake_Launcher launcher(time);
        Start_Program(launcher, time, time, "/opt/tool", "-x y", tipo);
        EXPECT_EQ(launcher.program, "/opt/tool");
        EXPECT_EQ(launcher.arguments, "-x y");
        EXPECT_EQ(launcher.show, tipo == 0) << int(tipo);
    }
}

// The argument text reaches the program as the system passes a command line on: POSIX as one argument,
// Windows split at blanks by the program's runtime. Neither runs it through a command interpreter.
TEST(Process_Launcher, StartsTheProgramWithTheArgumentTextAndWaitsForItsEnd)
{
    TRecorder_Folder folder;
    // What a command interpreter would make of it lands in the working folder, which the program shares.
    const std::string injected = From_Path(std::filesystem::current_path() / "injected");
    const std::string argument = "a b; echo x > injected & echo x > \"injected\"";
#ifdef _WIN32
    const std::string recorded = "11|a|b;|echo|x|>|injected|&|echo|x|>|injected";
#else
    const std::string recorded = "1|" + argument;
#endif
    std::unique_ptr<IProcess_Launcher> launcher = Create_Process_Launcher();
    TSystem_Clock clock;
    TSleep_Event_Pump pump;
    const struct {
        std::string arguments;
        uint8_t tipo;
        std::string recorded;
    } cases[] = {{argument, 0, recorded}, {"", 1, "0"}, {"Überseehafen", 0, "1|Überseehafen"}};
    for (const auto& c : cases) {
        std::filesystem::remove(To_Path(folder.dir / "args.txt"));
        Start_Program(*launcher, clock, pump, folder.program, c.arguments, c.tipo);
        EXPECT_EQ(folder.Recorded(), c.recorded) << c.arguments;
    }
    EXPECT_FALSE(File_Exists(injected));

    std::unique_ptr<IRunning_Process> process = launcher->Start(folder.program, "", true);
    ASSERT_NE(process, nullptr);
    while (!process->Has_Exited()) pump.Process_Events(1);
    EXPECT_TRUE(process->Has_Exited()) << "an ended program stays ended";
}

TEST(Process_Launcher, StartFailsForMissingOrNonExecutableProgram)
{
    TTemp_Dir dir;
    std::unique_ptr<IProcess_Launcher> launcher = Create_Process_Launcher();
    const std::vector<std::string> programs = {std::string(), dir / "missing", dir / "missing.exe", dir.Write("plain.txt", "not a program"),
                                               dir.Path()};
    for (const std::string& program : programs) EXPECT_EQ(launcher->Start(program, "", true), nullptr) << '"' << program << '"';
}

TEST(Process_Launcher, EventWaitsItsTimeWhenNobodySetsIt)
{
    std::unique_ptr<IWait_Event> event = Create_Process_Launcher()->Create_Event("HandleCed");
    TSystem_Clock clock;
    const uint64_t start = clock.Now_Ms();
    for (int i = 0; i < 5; ++i) event->Wait(10);
    EXPECT_GE(clock.Now_Ms() - start, 45u);
}

TEST(Start_Program, WaitTextCountsWholeSeconds)
{
    TLang_Strings lang;
    Load_Default_Strings(lang);
    const struct { uint64_t Waited_Ms; const char* Text; } cases[] = {
        {0, "Waiting for the update tool: 0 s"},
        {999, "Waiting for the update tool: 0 s"},
        {1000, "Waiting for the update tool: 1 s"},
        {150000, "Waiting for the update tool: 150 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tool_Wait_Text(lang, c.Waited_Ms), c.Text) << c.Waited_Ms;
    lang.Set(838, "Attesa: ");
    lang.Set(839, " secondi");
    EXPECT_EQ(Tool_Wait_Text(lang, 2500), "Attesa: 2 secondi");
}
