// Runs a program with its arguments and output files and waits for its exit code, or starts it without waiting.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Process_Launcher.h"

// Runs program (a path; on POSIX systems also a name looked up on PATH) with the arguments, each reaching
// it as one argument whatever it holds, its standard output and error written to the files given (created
// or emptied), and waits for its end. Its exit code, or -1 when it could not be started or did not exit.
int Run_Program(const std::string& program, const std::vector<std::string>& arguments, const std::string& out_file,
                const std::string& err_file);
// The same start without the wait: the running program (Request_Stop asks it to end), or nullptr when it could
// not be started.
std::unique_ptr<IRunning_Process> Start_Program_Run(const std::string& program, const std::vector<std::string>& arguments,
                                                    const std::string& out_file, const std::string& err_file);
