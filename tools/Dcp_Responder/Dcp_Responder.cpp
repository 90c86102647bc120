// The converter's answers to the search, on one interface, for tests and trials inside a network namespace:
//   Dcp_Responder --interface IF --name NAME_OF_STATION --ip A.B.C.D
// Prints "ready MAC" once it listens and "flash FROM" for each Signal; runs until it is ended.
#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include "common/UComon_IPv4.h"
#include "dcp/Dcp_Responder.h"
#include "platform/System_Clock.h"

namespace {

std::optional<TIPv4> Parse_Address(const std::string& text)
{
    std::string p[4];
    if (!Parse_IPv4_Text(text, p[0], p[1], p[2], p[3])) return std::nullopt;
    TIPv4 a;
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(std::stoi(p[i]));
    return a;
}

int Usage(const std::string& message)
{
    std::cerr << "Dcp_Responder: " << message << "\nUsage: Dcp_Responder --interface IF --name NAME --ip A.B.C.D\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options{{"--interface", ""}, {"--name", ""}, {"--ip", ""}};
    for (int i = 1; i < argc; ++i) {
        auto it = options.find(argv[i]);
        if (it == options.end() || i + 1 >= argc) return Usage(std::string("unexpected '") + argv[i] + "'");
        it->second = argv[++i];
    }
    const std::optional<TIPv4> ip = Parse_Address(options["--ip"]);
    if (options["--interface"].empty() || !ip) return Usage("--interface and --ip are required");
    TRaw_Open opened = Open_Raw_Ethernet(options["--interface"], Dcp_Ether_Type);
    if (!opened.Port) {
        std::cerr << "Dcp_Responder: " << opened.Reason << "\n";
        return 1;
    }
    opened.Port->Join_Multicast(Dcp_Identify_Group);
    const TDcp_Device identity = Converter_Identity(options["--name"], {*ip, {255, 255, 255, 0}, {0, 0, 0, 0}});
    TDcp_Responder responder(
        *opened.Port, [&] { return identity; },
        [](const TMac_Address& from) { std::cout << "flash " << Mac_Text(from) << std::endl; });
    std::cout << "ready " << Mac_Text(opened.Port->Own_Mac()) << std::endl;
    TSystem_Clock clock;
    for (;;) {
        responder.Poll(clock.Now_Ms());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
