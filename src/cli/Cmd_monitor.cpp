// The monitor command: what arrives on a serial port or in a log, per sentence, against the configuration.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <iostream>

#include "cli/Cli_Line.h"
#include "nmea/Nmea_Port_Settings.h"
#include "common/UComon_Json.h"
#include "common/UComon_Printable.h"
#include "common/UComon_Text.h"
#include "platform/Stop_Request.h"
#include "platform/System_Clock.h"

namespace {

constexpr const char* Parity_Words[] = {"none", "odd", "even"};

// The line settings: the ParGen.xml panel of the port given by --as, then what the options give.
std::optional<TSerial_Settings> Line_Settings(const TCli_Line_Options& o, const TProject_Files& files)
{
    TSerial_Settings s;
    if (const int channel = Port_Code(o.As); channel >= 0 && files.ParGen_Load.status == TXml_Load::Ok)
        s = Port_Serial_Settings(Read_ParGen(Xml_Root(files.ParGen)), channel);
    if (!o.Baud.empty()) s.Baud = Int_Or_Default(o.Baud, 0);
    if (s.Baud <= 0) return Cli_Usage_Error("monitor: --baud takes a positive number"), std::nullopt;
    if (!o.Parity.empty()) {
        const auto* word = std::find(std::begin(Parity_Words), std::end(Parity_Words), o.Parity);
        if (word == std::end(Parity_Words)) return Cli_Usage_Error("monitor: --parity takes none, odd or even"), std::nullopt;
        s.Parity = static_cast<TSerial_Parity>(word - std::begin(Parity_Words));
    }
    if (!o.Stop_Bits.empty()) {
        if (o.Stop_Bits != "1" && o.Stop_Bits != "2") return Cli_Usage_Error("monitor: --stop-bits takes 1 or 2"), std::nullopt;
        s.Stop_Bits = o.Stop_Bits == "2" ? 2 : 1;
    }
    return s;
}

std::string Rate_Text(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", rate);
    return text;
}

void Print_Rows(const std::string& port, const std::vector<TMonitor_Row>& rows, uint64_t malformed, bool json)
{
    if (json) {
        std::cout << "{\"sentences\":[";
        for (size_t i = 0; i < rows.size(); ++i) {
            const TMonitor_Row& r = rows[i];
            std::cout << (i ? "," : "") << "{\"port\":" << Json_String(port) << ",\"talker\":" << Json_String(r.Talker)
                      << ",\"sentence\":" << Json_String(r.Sentence) << ",\"count\":" << (r.Stats ? r.Stats->Count : 0)
                      << ",\"checksum_errors\":" << (r.Stats ? r.Stats->Checksum_Errors : 0)
                      << ",\"rate\":" << Rate_Text(r.Stats ? r.Stats->Rate() : 0) << ",\"state\":\""
                      << Row_State_Word(r.State) << "\"}";
        }
        std::cout << "],\"malformed\":" << malformed << "}\n";
        return;
    }
    std::cout << "port\ttalker\tsentence\tcount\tchecksum_errors\tmalformed\trate\tstate\tlast line\n";
    for (const TMonitor_Row& r : rows) {
        const bool seen = r.Stats && !r.Stats->Recent.Empty();
        std::cout << port << "\t" << r.Talker << "\t" << r.Sentence << "\t" << (r.Stats ? r.Stats->Count : 0) << "\t"
                  << (r.Stats ? r.Stats->Checksum_Errors : 0) << "\t" << (r.Stats ? r.Stats->Malformed : 0) << "\t"
                  << Rate_Text(r.Stats ? r.Stats->Rate() : 0) << "\t" << Row_State_Word(r.State) << "\t"
                  << (seen ? Printable_Text(r.Stats->Recent.Last().Text) : "") << "\n";
    }
    std::cout << "malformed lines: " << malformed << "\n";
}

// Reads the port until --seconds passed, the port ended or the user stopped it; the time the rows are held at.
std::optional<uint64_t> Read_Port(const TCli_Line_Options& o, const TSerial_Settings& settings, TLine_Monitor& line,
                                  const std::atomic<bool>& stop)
{
    auto port = Open_Serial_Port(o.Port, settings);
    if (!port) return Cli_Failure("monitor: " + port.error()), std::nullopt;
    TSystem_Clock clock;
    const uint64_t start = clock.Now_Ms();
    const int seconds = o.Seconds.empty() ? -1 : Int_Or_Default(o.Seconds, -1);
    char buffer[4096];
    while (!stop && (seconds < 0 || clock.Now_Ms() - start < static_cast<uint64_t>(seconds) * 1000)) {
        const TSerial_Read got = port.value()->Read(buffer, sizeof buffer, 100);
        if (got.Ended) {
            std::cerr << "monitor: " << got.Message << "\n";
            break;
        }
        line.Feed(std::string_view(buffer, got.Bytes), clock.Now_Ms());
    }
    line.Finish(clock.Now_Ms());
    return clock.Now_Ms();
}

std::optional<int> Start_Recording(const TCli_Line_Options& o, const TSerial_Settings& settings, TLine_Monitor& line)
{
    if (o.Record.empty()) return std::nullopt;
    auto file = TStreamed_Writer::Create(o.Record);
    if (!file) return Cli_Failure("monitor: " + file.error());
    const std::time_t now = std::time(nullptr);
    char started[32];
    std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
    line.Start_Recording(std::make_unique<TLog_Recorder>(std::move(file).value(),
                                                         TLog_Header{line.Name(), o.Port, settings, started},
                                                         TSystem_Clock().Now_Ms()));
    return std::nullopt;
}

int Run_Monitor(TCli_Context& context)
{
    TCli_Line_Options o;
    if (std::optional<int> usage = Read_Line_Options(
            "monitor", context.Args,
            {"--port", "--file", "--baud", "--parity", "--stop-bits", "--seconds", "--record", "--as", "--json", "--realtime"}, o))
        return *usage;
    if (o.Port.empty() == o.File.empty()) return Cli_Usage_Error("monitor: give either --port DEVICE or --file LOG");
    if (!o.File.empty() && !o.Record.empty()) return Cli_Usage_Error("monitor: --record is for a port, not a log");
    if (!o.Seconds.empty() && Int_Or_Default(o.Seconds, -1) < 0) return Cli_Usage_Error("monitor: --seconds takes a number");
    const TProject_Files files(context.Workspace);
    const TMonitor_Config config = Read_Monitor_Config(files);
    if (!config.Has_ParGen) std::cerr << "monitor: " << context.Lang_Strings[897] << "\n";
    std::atomic<bool> stop = false;
    Watch_Stop_Requests(stop);

    const int channel = Port_Code(o.As);
    std::string name = channel >= 0 ? Port_Names[static_cast<size_t>(channel)] : o.File.empty() ? o.Port : o.File;
    TLine_Monitor line(name, channel);
    std::optional<uint64_t> now;
    int held_channel = channel;
    if (!o.File.empty()) {
        const std::optional<TCli_Line_Result> played = Play_Log_File(o, line, stop);
        if (!played) return Exit_Failure;
        name = played->Name;
        held_channel = played->Channel;
        now = played->Now_Ms;
    } else {
        const std::optional<TSerial_Settings> settings = Line_Settings(o, files);
        if (!settings) return Exit_Usage;
        if (std::optional<int> failed = Start_Recording(o, *settings, line)) return *failed;
        now = Read_Port(o, *settings, line, stop);
        if (!now) return Exit_Failure;
        if (TResult<> recorded = line.Stop_Recording(); !recorded) return Cli_Failure("monitor: " + recorded.error());
    }
    const std::vector<TMonitor_Row> rows = Monitor_Rows(config, line.Statistics(), held_channel, *now);
    Print_Rows(name, rows, line.Statistics().Malformed(), o.Json);
    if (int printed = Cli_Printed("monitor"); printed != Exit_Ok) return printed;
    return Monitor_Passes(rows) ? Exit_Ok : Exit_Failure;
}

const TCli_Registrar Register_Monitor({
    "monitor",
    "--port DEVICE [--as PORT] [--baud N] [--parity none|odd|even] [--stop-bits 1|2] [--seconds N] [--record FILE] [--json]"
    " | --file LOG [--as PORT] [--realtime] [--json]",
    "show the NMEA 0183 sentences arriving on a serial port or in a log against the configuration; exit 1 when a "
    "configured sentence never arrived or a checksum failed",
    Run_Monitor,
    true,
});

}  // namespace
