// A small program for the launcher's tests: after a short pause, so a caller that does not wait is caught,
// it writes its arguments beside itself into args.txt as the count, then each one after a "|".
// SPDX-License-Identifier: LicenseRef-RO40210
#include <chrono>
#include <string>
#include <thread>

#include "common/UComon_Files.h"
#include "platform/Console.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args = Program_Arguments(argc, argv);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string text = std::to_string(args.size());
    for (const std::string& a : args) text += "|" + a;
    return Write_File_Atomic(Join_Path(Executable_Dir(), "args.txt"), text) ? 0 : 1;
}
