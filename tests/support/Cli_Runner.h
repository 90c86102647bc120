#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/Test_Temp_Dir.h"

// Exit status and both outputs of one run of ro40210.
struct TCli_Run {
    int Exit = -1;
    std::string Out, Err;
};

// Single-quoted for the shell, so the text reaches the program as one argument whatever it holds.
inline std::string Shell_Quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs ro40210 with --workspace and args; the output is kept beside the workspace, not in it. prefix is a
// command (with its arguments, quoted) that runs the program, such as a tracer.
inline TCli_Run Run_Cli(const std::string& workspace, const std::vector<std::string>& args, const std::string& prefix = "")
{
    TTemp_Dir io;
    std::string command = prefix + Shell_Quoted(RO40210_CLI_PATH) + " --workspace " + Shell_Quoted(workspace);
    for (const std::string& a : args) command += " " + Shell_Quoted(a);
    command += " >" + Shell_Quoted(io / "out") + " 2>" + Shell_Quoted(io / "err");
    const int status = std::system(command.c_str());
    TCli_Run run;
    if (WIFEXITED(status)) run.Exit = WEXITSTATUS(status);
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
