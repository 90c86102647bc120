// The update tool: reads the job that the configurator wrote into the workspace and carries it out against
// the converter, reporting each step on standard output, in Ethernet_Update.log and, with a display, in a
// small window of its own.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>
#include <string>
#include <vector>

#include "Ethernet_Update/Update_Report.h"
#include "Ethernet_Update/Update_Tool.h"
#include "common/UComon_Files.h"
#include "common/UComon_Version.h"

#include "Ethernet_Update/window/Update_Window.h"
#include "platform/Console.h"
#include "platform/Dynamic_Library.h"
#include "platform/Parent_End.h"
#include "platform/Stop_Request.h"
#include "platform/System_Folders.h"
#include "platform/System_Names.h"

namespace {

struct TTool_Options {
    TUpdate_Settings Settings;
    bool No_Window = false;
    std::string Job, Log;  // given files instead of the workspace's
    int Window = 0;
};

const std::string Help_Text =
    "Usage: Ethernet_Update [--no-window] [--timeout-ms N] [--tries N] [--window N] [--job FILE] [--log FILE]\n"
    "Carries out the update job Ethernet_Update.xml that the configurator wrote into its workspace: each image\n"
    "goes to the converter by TFTP, is read back when the job asks so, and the report goes to standard output\n"
    "and to Ethernet_Update.log in the workspace (this program's folder for a writable portable copy, else the\n"
    "user's data folder, " + std::string(User_Data_Folder_Text) +
    ").\n\n"
    "  --no-window     report on standard output only, even with a display\n"
    "  --timeout-ms N  the first wait for an answer before sending again (default 1000); later waits follow\n"
    "                  the measured round trip, up to N rounded up to whole seconds (the time-out the device is told)\n"
    "  --tries N       give a packet up after N sendings that waited the whole time-out (default 5; the\n"
    "                  shorter waits while it backs off come on top); an answer starts the count again; a\n"
    "                  transfer gives up only once no block has moved for 10 s as well\n"
    "  --window N      ask for windows of N blocks (default: chosen for each transfer from the round trip and\n"
    "                  the losses measured so far, up to 64)\n"
    "  --job FILE      carry out this job instead of the workspace's (several tools may run at once, each with\n"
    "                  its own job and log)\n"
    "  --log FILE      write the report here instead of the workspace's log\n"
    "  --help          this text\n"
    "  --version       the version of this program\n\n"
    "Ctrl+C, SIGTERM, the window's Cancel and the end of the program that started this one stop the job\n"
    "cleanly: the device is told, found and sent back to its application where the image in use is intact,\n"
    "and the report says \"cancelled\", where the device is and which image each region runs.\n\n"
    "Exit status: 0 when every operation succeeded, 1 otherwise, 2 wrong usage.\n";

bool Read_Count(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return value >= low && value <= high;
}

// nullopt: carry on; else the exit code.
std::optional<int> Read_Options(const std::vector<std::string>& args, TTool_Options& options)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << Help_Text;
            return 0;
        }
        if (a == "--version") {
            std::cout << Version_Line("Ethernet_Update") << "\n";
            return 0;
        }
        if (a == "--no-window") {
            options.No_Window = true;
            continue;
        }
        std::string* file = a == "--job" ? &options.Job : a == "--log" ? &options.Log : nullptr;
        if (file && i + 1 < args.size() && !args[i + 1].empty()) {
            *file = args[++i];
            continue;
        }
        if (file) {
            std::cerr << "Ethernet_Update: " << a << " needs a file\n" << Help_Text;
            return 2;
        }
        int* target = a == "--timeout-ms" ? &options.Settings.Timeout_Ms : a == "--tries" ? &options.Settings.Tries : a == "--window" ? &options.Window : nullptr;
        const int high = a == "--timeout-ms" ? 10000 : a == "--window" ? 65535 : 20;
        if (target && i + 1 < args.size() && Read_Count(args[i + 1], 1, high, *target)) {
            options.Settings.Window_Size = static_cast<size_t>(options.Window);
            ++i;
            continue;
        }
        std::cerr << "Ethernet_Update: " << (target ? a + " needs a number from 1 to " + std::to_string(high) : "unknown argument '" + a + "'")
                  << "\n" << Help_Text;
        return 2;
    }
    return std::nullopt;
}

// Begun before anything is sent, so that a run that is killed never leaves the previous run's result as the
// log's last line; its failure is told once, at the end.
void Begin_Log(const std::string& log)
{
    (void)Write_File_Atomic(log, "Result: not known: the update tool ended before it could write its report\n");
}

// The log holds the same report; it is written as soon as the job ends, while a window may stay open.
// A log that cannot be written is said on standard error and leaves the result as the device gave it:
// an image already taken is not reported as a failure.
void Write_Log(const std::string& path, const TUpdate_Report& report)
{
    if (TResult<> r = Write_File_Atomic(path, report.Text()); !r)
        std::cerr << "Ethernet_Update: the log cannot be written: " << r.error() << "\n";
}

// The window module beside the executable; nullptr (and a word on standard error) when it is not there.
std::unique_ptr<IDynamic_Library> Window_Module(TRun_In_Update_Window*& entry)
{
    std::string error;
    std::unique_ptr<IDynamic_Library> module =
        Open_Dynamic_Library(Join_Path(Executable_Dir(), Dynamic_Library_File_Name(Update_Window_Module)), error);
    entry = module ? reinterpret_cast<TRun_In_Update_Window*>(module->Symbol(Update_Window_Entry)) : nullptr;
    if (!entry) std::cerr << "Ethernet_Update: no progress window (" << (module ? "no entry" : error) << "); the report follows here\n";
    return entry ? std::move(module) : nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    Use_Utf8_Console();
    TTool_Options options;
    if (std::optional<int> exit = Read_Options(std::vector<std::string>(argv + 1, argv + argc), options)) return *exit;
    // The workspace is needed only for the files not given.
    if (options.Job.empty() || options.Log.empty())
        if (const TResult<> usable = Update_Folder_Usable(); !usable) {
            std::cerr << "Ethernet_Update: " << usable.error() << "\n";
            return 1;
        }
    const std::string job = options.Job.empty() ? Update_Job_Path() : options.Job;
    const std::string log = options.Log.empty() ? Update_Log_Path() : options.Log;
    static std::atomic<bool> cancel{false};
    Watch_Stop_Requests(cancel);
    Watch_Parent_End(cancel);
    Begin_Log(log);
    options.Settings.Cancel = &cancel;
    const auto run = [&](IUpdate_Observer& observer) { return Run_Update_Tool(job, options.Settings, observer); };
    TRun_In_Update_Window* window = nullptr;
    std::unique_ptr<IDynamic_Library> module = !options.No_Window && Display_Present() ? Window_Module(window) : nullptr;
    bool ok = false;
    if (window) {
        window(argc, argv, [&](IUpdate_Observer& observer) {
            TUpdate_Report report(std::cout, {&observer});
            ok = run(report);
            Write_Log(log, report);
        }, cancel);
        return ok ? 0 : 1;
    }
    TUpdate_Report report(std::cout, {});
    ok = run(report);
    Write_Log(log, report);
    return ok ? 0 : 1;
}
