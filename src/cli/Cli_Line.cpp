// The monitor and preview commands' options, and a log played into a line for them.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "cli/Cli_Line.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <thread>

#include "nmea/Nmea_Monitor_Rows.h"
#include "platform/System_Clock.h"

namespace {

constexpr const char* Flags[] = {"--json", "--realtime"};

}  // namespace

std::optional<int> Read_Line_Options(const std::string& command, const std::vector<std::string>& args,
                                     const std::set<std::string>& allowed, TCli_Line_Options& options)
{
    std::map<std::string, std::string*> valued = {
        {"--port", &options.Port},         {"--file", &options.File},     {"--baud", &options.Baud},
        {"--parity", &options.Parity},     {"--stop-bits", &options.Stop_Bits}, {"--seconds", &options.Seconds},
        {"--record", &options.Record},     {"--as", &options.As},
    };
    std::erase_if(valued, [&](const auto& v) { return !allowed.contains(v.first); });
    std::vector<std::string> rest;
    for (const std::string& a : args) {
        const bool flag = std::find(std::begin(Flags), std::end(Flags), a) != std::end(Flags) && allowed.contains(a);
        if (!flag) rest.push_back(a);
        else if (a == "--json") options.Json = true;
        else options.Realtime = true;
    }
    if (std::optional<int> usage = Cli_Read_Options(command, rest, valued)) return usage;
    if (!options.As.empty() && Port_Code(options.As) < 0)
        return Cli_Usage_Error(command + ": --as takes RS232, \"RS485 1\" or \"RS485 2\", not '" + options.As + "'");
    return std::nullopt;
}

std::optional<TCli_Line_Result> Play_Log_File(const TCli_Line_Options& options, TLine_Monitor& line,
                                              const std::atomic<bool>& stop)
{
    auto reader = TStreamed_Reader::Open(options.File);
    if (!reader) {
        std::cerr << reader.error() << "\n";
        return std::nullopt;
    }
    TSystem_Clock clock;
    const uint64_t start_ms = clock.Now_Ms();
    TLog_Playback playback(std::make_unique<TLog_Player>(std::move(reader).value()), options.Realtime, start_ms);
    while (!stop && playback.Advance(line, clock.Now_Ms(), 4096))
        if (options.Realtime) {
            const uint64_t now = clock.Now_Ms(), due = playback.Next_Due_Ms();
            if (due > now) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint64_t>(due - now, 100)));
        }
    TCli_Line_Result result;
    const std::string& logged_port = playback.Player().Port();
    result.Channel = !options.As.empty() ? Port_Code(options.As) : Port_Code(logged_port);
    result.Name = result.Channel >= 0 ? Port_Names[static_cast<size_t>(result.Channel)] : options.File;
    result.Now_Ms = start_ms + playback.Last_Fed_Ms();
    return result;
}
