// What the monitor and preview commands share: their options, and a line read from a port or played from a log.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/Cli_Command.h"
#include "nmea/Nmea_Line_Monitor.h"

struct TCli_Line_Options {
    std::string Port, File, Baud, Parity, Stop_Bits, Seconds, Record, As;
    bool Json = false, Realtime = false;
};

// Reads the options of command among allowed ("--port", "--json", ...): a usage error's exit code, or none.
std::optional<int> Read_Line_Options(const std::string& command, const std::vector<std::string>& args,
                                     const std::set<std::string>& allowed, TCli_Line_Options& options);

// The line of the options: its name, and its channel from --as, else from the log's "# Port:" comment.
struct TCli_Line_Result {
    std::string Name;
    int Channel = -1;
    uint64_t Now_Ms = 0;  // the time the rows are held at: the clock's, or the log's last line
};

// Plays options.File into line (at its pace with --realtime); false with the message on standard error.
std::optional<TCli_Line_Result> Play_Log_File(const TCli_Line_Options& options, TLine_Monitor& line,
                                              const std::atomic<bool>& stop);
