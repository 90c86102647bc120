// Helpers for the command-line tests: running ro40210, its exit and outputs, and a test configuration.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "platform/Program_Run.h"
#include "support/Test_Temp_Dir.h"

// Exit status and both outputs of one run of ro40210.
struct TCli_Run {
    int Exit = -1;
    std::string Out, Err;
};

// Single-quoted for the shell, so the text reaches a command as one word whatever it holds (the tests that
// run POSIX shell commands).
inline std::string Shell_Quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The path of a program built beside the test executable.
inline std::string Program_Beside_Tests(const std::string& file_name) { return Join_Path(Executable_Dir(), file_name); }

// Runs ro40210 with --workspace and args; the output is kept beside the workspace, not in it. prefix, when
// given, is a program (found on PATH) with its arguments that runs ro40210, such as a tracer.
inline TCli_Run Run_Cli(const std::string& workspace, const std::vector<std::string>& args,
                        const std::vector<std::string>& prefix = {})
{
    TTemp_Dir io;
    std::vector<std::string> all(prefix.begin() + (prefix.empty() ? 0 : 1), prefix.end());
    const std::string cli = Program_Beside_Tests(RO40210_CLI_NAME);
    if (!prefix.empty()) all.push_back(cli);
    all.insert(all.end(), {"--workspace", workspace});
    all.insert(all.end(), args.begin(), args.end());
    TCli_Run run;
    run.Exit = Run_Program(prefix.empty() ? cli : prefix.front(), all, io / "out", io / "err");
    run.Out = Read_File(io / "out").value_or("");
    run.Err = Read_File(io / "err").value_or("");
    return run;
}

// Configuration P in the workspace, with its bin folder and the given project files ("" = no file);
// gives the configuration's folder.
inline std::string Make_Cli_Project(const std::string& workspace, const std::string& pargen = "",
                                    const std::string& access = "")
{
    const std::string project = Join_Path(Join_Path(workspace, "PROJECTS"), "P");
    EXPECT_TRUE(Force_Dirs(Join_Path(project, "bin")));
    for (auto [name, bytes] : {std::pair{"ParGen.xml", pargen}, {"NMEA_0183_Set_Access.xml", access}})
        if (!bytes.empty()) Write_Test_File(Join_Path(project, name), bytes);
    return project;
}
