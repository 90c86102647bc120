// Runs a program with its arguments and output files and waits for its exit code.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

// Runs program (a path; on POSIX systems also a name looked up on PATH) with the arguments, each reaching
// it as one argument whatever it holds, its standard output and error written to the files given (created
// or emptied), and waits for its end. Its exit code, or -1 when it could not be started or did not exit.
int Run_Program(const std::string& program, const std::vector<std::string>& arguments, const std::string& out_file,
                const std::string& err_file);
