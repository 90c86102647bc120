#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "outputs/UBoot.h"
#include "platform/Start_Program.h"
#include "common/UComon_Files.h"
#include "platform/Process_Launcher.h"
#include "platform/Sleep_Event_Pump.h"
#include "platform/System_Clock.h"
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
    TFake_Process(int running, int* count) : running_polls(running), polls(count) {}
};

struct TFake_Launcher : IProcess_Launcher {
    bool start_fails = false;
    int running_polls = 0;
    int polls = 0;
    std::string program, arguments;
    bool show = false;
    std::unique_ptr<IRunning_Process> Start(const std::string& p, const std::string& a, bool s) override
    {
        program = p;
        arguments = a;
        show = s;
        if (start_fails) return nullptr;
        return std::make_unique<TFake_Process>(running_polls, &polls);
    }
};

std::string Write_Script(const std::string& dir, const std::string& name, const std::string& body)
{
    const std::string path = Join_Path(dir, name);
    EXPECT_EQ(Write_File_Atomic(path, "#!/bin/sh\n" + body), std::nullopt);
    ::chmod(path.c_str(), 0755);
    return path;
}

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
        TFake_Launcher launcher;
        launcher.start_fails = c.start_fails;
        launcher.running_polls = c.running_polls;
        TFake_Time time;
        Start_Program(launcher, time, time, "/opt/tool", "", 0);
        EXPECT_EQ(time.waits.size(), c.expected_waits) << c.what;
        EXPECT_EQ(launcher.polls, c.expected_polls) << c.what;
        for (int w : time.waits) EXPECT_EQ(w, 10) << c.what;
    }
}

TEST(Start_Program, PassesProgramArgumentsAndShowFlag)
{
    for (uint8_t tipo : {uint8_t{0}, uint8_t{1}, uint8_t{255}}) {
        TFake_Launcher launcher;
        TFake_Time time;
        Start_Program(launcher, time, time, "/opt/tool", "-x y", tipo);
        EXPECT_EQ(launcher.program, "/opt/tool");
        EXPECT_EQ(launcher.arguments, "-x y");
        EXPECT_EQ(launcher.show, tipo == 0) << int(tipo);
    }
}

TEST(Process_Launcher, RunsTheProgramDirectlyWithOneArgumentAndReapsIt)
{
    TTemp_Dir dir;
    const std::string out = Join_Path(dir.Path(), "out.txt");
    const std::string script = Write_Script(dir.Path(), "tool.sh", "printf '%s|%s' \"$#\" \"$1\" > '" + out + "'\n");
    std::unique_ptr<IProcess_Launcher> launcher = Create_Process_Launcher();
    TSystem_Clock clock;
    TSleep_Event_Pump pump;

    // Shell syntax in the argument text must reach the program as plain text.
    const std::string argument = "a b; touch '" + Join_Path(dir.Path(), "injected") + "'";
    Start_Program(*launcher, clock, pump, script, argument, 0);
    EXPECT_EQ(Read_File(out), std::optional<std::string>("1|" + argument));
    EXPECT_FALSE(File_Exists(Join_Path(dir.Path(), "injected")));

    Start_Program(*launcher, clock, pump, script, "", 1);
    EXPECT_EQ(Read_File(out), std::optional<std::string>("0|"));

    std::unique_ptr<IRunning_Process> process = launcher->Start("/bin/true", "", true);
    ASSERT_NE(process, nullptr);
    while (!process->Has_Exited()) pump.Process_Events(1);
    EXPECT_TRUE(process->Has_Exited()) << "an ended program stays ended";
}

TEST(Process_Launcher, StartFailsForMissingOrNonExecutableProgram)
{
    TTemp_Dir dir;
    const std::string plain = Join_Path(dir.Path(), "plain.txt");
    ASSERT_EQ(Write_File_Atomic(plain, "not a program"), std::nullopt);
    std::unique_ptr<IProcess_Launcher> launcher = Create_Process_Launcher();
    for (const std::string& program : {std::string(), Join_Path(dir.Path(), "missing"), plain, dir.Path()})
        EXPECT_EQ(launcher->Start(program, "", true), nullptr) << '"' << program << '"';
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
