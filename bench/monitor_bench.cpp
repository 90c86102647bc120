// The line monitor's benchmark program: the framer's sentences a second on one core, and the share of one core
// that reading three ports and refreshing their rows takes.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "nmea/Nmea_Port_Reader.h"
#include "platform/System_Clock.h"

namespace {

std::string Sentence(const std::string& body)
{
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return "$" + body + "*" + hex + "\r\n";
}

// Frames count sentences of a GNSS receiver's usual mix into statistics; prints sentences a second.
int Bench_Framer(long count)
{
    const std::string mix[] = {
        Sentence("GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
        Sentence("GPRMC,123519.00,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A"),
        Sentence("GPVTG,084.4,T,081.3,M,022.4,N,041.5,K,A"),
        Sentence("HEHDT,274.07,T"),
        Sentence("SDDBT,36.1,f,11.0,M,6.0,F"),
        Sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"),
    };
    std::string stream;
    while (stream.size() < (1u << 22))
        for (const std::string& s : mix) stream += s;
    long sentences_in_stream = 0;
    for (size_t at = 0; (at = stream.find('\n', at)) != std::string::npos; ++at) ++sentences_in_stream;
    TLine_Statistics stats;
    TNmea_Framer framer(stats);
    const long rounds = (count + sentences_in_stream - 1) / sentences_in_stream;
    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < rounds; ++r) framer.Feed(stream, static_cast<uint64_t>(r));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = static_cast<double>(rounds * sentences_in_stream) / seconds;
    std::printf("framer: %.0f sentences/s (%ld sentences in %.3f s)\n", rate, rounds * sentences_in_stream, seconds);
    return 0;
}

// Reads the given ports for seconds, refreshing every line's rows every 200 ms as the window does; prints the
// process's processor time as a share of one core.
int Bench_Ports(int seconds, const std::vector<std::string>& names)
{
    TSystem_Clock clock;
    std::vector<std::unique_ptr<TLine_Monitor>> lines;
    std::vector<std::unique_ptr<TPort_Reader>> readers;
    for (size_t k = 0; k < names.size(); ++k) {
        auto port = Open_Serial_Port(names[k], {38400, TSerial_Parity::None, 1});
        if (!port) {
            std::fprintf(stderr, "%s\n", port.error().c_str());
            return 1;
        }
        lines.push_back(std::make_unique<TLine_Monitor>(names[k], static_cast<int>(k)));
        readers.push_back(std::make_unique<TPort_Reader>(std::move(port).value(), clock));
    }
    const TMonitor_Config config;
    const std::clock_t cpu_start = std::clock();
    const uint64_t start = clock.Now_Ms();
    size_t rows = 0;
    while (clock.Now_Ms() - start < static_cast<uint64_t>(seconds) * 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (size_t k = 0; k < lines.size(); ++k) {
            readers[k]->Drain(*lines[k]);
            rows += lines[k]->Rows(config, clock.Now_Ms()).size();
        }
    }
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double wall = static_cast<double>(clock.Now_Ms() - start) / 1000.0;
    uint64_t sentences = 0;
    for (const auto& l : lines)
        for (const TSentence_Stats& s : l->Statistics().Sentences()) sentences += s.Count;
    std::printf("monitor: %.2f%% of one core for %zu ports (%llu sentences, %zu rows shown)\n", 100.0 * cpu / wall,
                names.size(), static_cast<unsigned long long>(sentences), rows);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "framer") return Bench_Framer(argc > 2 ? std::stol(argv[2]) : 5'000'000);
    if (mode == "ports" && argc > 3) return Bench_Ports(std::stoi(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    std::fprintf(stderr, "usage: monitor_bench framer [SENTENCES] | ports SECONDS PORT...\n");
    return 2;
}
