// The simulator's command line: its help text and the reading of its options.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Simulator_Options.h"

#include <functional>

#include "Build_Settings.h"
#include "common/UComon_Text.h"
#include "platform/Raw_Ethernet.h"
#include "platform/Udp_Socket.h"

const char* Simulator_Help =
    "Usage: RA40210_Simulator --address 127.0.0.N --memory DIR [options]\n"
    "Plays the network side of an RA40210 converter for tests, demos and trying an update without hardware:\n"
    "the application answers identity and restart requests on the application port, the boot loader takes\n"
    "images by TFTP on the boot ports. The memory (firmware at 0x8000, configuration at 0x68000, protection at\n"
    "0x78000, command cells at 0x78100 and 0x50100) persists in DIR, one file per region.\n\n"
    "  --address A              loopback address to bind (127.0.0.2 and up; required), or with\n"
    "                           --dcp-interface that interface's own address\n"
    "  --memory DIR             folder of the device's memory (required; made when missing)\n"
    "  --app-port N             application port (default 5000)\n"
    "  --boot-port N            boot loader's port (default 2008)\n"
    "  --boot-port-sec N        boot loader's second port (default 2007)\n"
    "  --protection 0xNNN       the code that unlocks writing (default: the build's protection code)\n"
    "  --firmware-version TEXT  what the identity answer reports (default 1.000)\n"
    "  --start-in-boot          start in the boot loader instead of the application\n"
    "  --boot-delay-ms N        time a restart takes (default 200)\n"
    "Faults:\n"
    "  --loss PERCENT           drop this share of the datagrams sent and received\n"
    "  --seed N                 seed of the loss (default 1), so a run can be repeated\n"
    "  --loss-pattern P         instead of --loss: each datagram sent or received takes the next character of\n"
    "                           P, round and round; 'x' drops it, '.' lets it pass (x..x..x... drops 30%,\n"
    "                           never two in a row)\n"
    "  --delay-ms N             wait N ms before every datagram sent\n"
    "  --stop-after-blocks N    stop answering altogether once a write has received N blocks\n"
    "  --break-after-blocks N   a write ends silently after N blocks; the device goes on answering\n"
    "  --drop-last-ack          a write's image is taken, but the ACK of its last block never goes out\n"
    "  --restart-after-blocks N restart into the application once a write has received N blocks (once)\n"
    "  --wrong-read-back-byte N a read returns byte N inverted\n"
    "  --break-read-after-blocks N\n"
    "                           a read stops sending once N blocks are acknowledged (the boot loader\n"
    "                           goes on answering)\n"
    "  --refuse-protection      refuse every protection code\n"
    "  --mute-boot-port         the first boot port stays silent; only the second answers\n"
    "  --refuse-set CODE        answer every DCP Set with this block error (1 option not supported, 2 suboption\n"
    "                           not supported, 3 suboption not set, 4 resource error, 5 local reasons, 6 in\n"
    "                           operation)\n"
    "Search:\n"
    "  --dcp-interface IF       answer the converter search (PROFINET DCP Identify, Signal and Set) on the\n"
    "                           Ethernet interface IF, with the name and address of the configuration held or\n"
    "                           those a Set gave (permanent ones kept in DIR/station.txt); after a Set of the\n"
    "                           address the ports listen there, where it can be bound\n"
    "  --help                   this text\n";

namespace {

struct TValue_Option {
    const char* Name;
    std::function<bool(const std::string&, TSimulator_Options&)> Read;
};

std::function<bool(const std::string&, TSimulator_Options&)> Number(int TSimulator_Options::*field, int low, int high)
{
    return [=](const std::string& text, TSimulator_Options& o) {
        const int v = Int_Or_Default(text, low - 1);
        if (v < low || v > high) return false;
        o.*field = v;
        return true;
    };
}

std::function<bool(const std::string&, TSimulator_Options&)> Port(uint16_t TSimulator_Options::*field)
{
    return [=](const std::string& text, TSimulator_Options& o) {
        const int v = Int_Or_Default(text, 0);
        if (v < 1 || v > 65535) return false;
        o.*field = static_cast<uint16_t>(v);
        return true;
    };
}

const TValue_Option Value_Options[] = {
    {"--address",
     [](const std::string& t, TSimulator_Options& o) {
         std::optional<uint32_t> a = Parse_IPv4_Address(t);
         if (a) o.Address = *a;
         return a.has_value();
     }},
    {"--dcp-interface", [](const std::string& t, TSimulator_Options& o) { o.Dcp_Interface = t; return !t.empty(); }},
    {"--memory", [](const std::string& t, TSimulator_Options& o) { o.Memory_Dir = t; return !t.empty(); }},
    {"--app-port", Port(&TSimulator_Options::App_Port)},
    {"--boot-port", Port(&TSimulator_Options::Boot_Port)},
    {"--boot-port-sec", Port(&TSimulator_Options::Boot_Port_Sec)},
    {"--protection", [](const std::string& t, TSimulator_Options& o) { o.Protection = t; return !t.empty(); }},
    {"--firmware-version", [](const std::string& t, TSimulator_Options& o) { o.Firmware_Version = t; return true; }},
    {"--boot-delay-ms", Number(&TSimulator_Options::Boot_Delay_Ms, 0, 10000)},
    {"--loss", Number(&TSimulator_Options::Loss_Percent, 0, 100)},
    {"--seed",
     [](const std::string& t, TSimulator_Options& o) {
         const int v = Int_Or_Default(t, -1);
         if (v >= 0) o.Seed = static_cast<uint32_t>(v);
         return v >= 0;
     }},
    {"--loss-pattern",
     [](const std::string& t, TSimulator_Options& o) {
         if (t.empty() || t.find_first_not_of("x.") != std::string::npos) return false;
         o.Loss_Pattern = t;
         return true;
     }},
    {"--delay-ms", Number(&TSimulator_Options::Delay_Ms, 0, 10000)},
    {"--refuse-set", Number(&TSimulator_Options::Refuse_Set, 1, 255)},
    {"--stop-after-blocks", Number(&TSimulator_Options::Stop_After_Blocks, 1, 1 << 20)},
    {"--restart-after-blocks", Number(&TSimulator_Options::Restart_After_Blocks, 1, 1 << 20)},
    {"--break-after-blocks", Number(&TSimulator_Options::Break_After_Blocks, 1, 1 << 20)},
    {"--break-read-after-blocks", Number(&TSimulator_Options::Break_Read_After_Blocks, 1, 1 << 20)},
    {"--wrong-read-back-byte",
     [](const std::string& t, TSimulator_Options& o) {
         const int v = Int_Or_Default(t, -1);
         if (v >= 0) o.Wrong_Read_Back_Byte = static_cast<uint32_t>(v);
         return v >= 0;
     }},
};

// Away from loopback only on the interface the search is answered on (a test's own veth, say).
bool Is_Address_Of(const std::string& interface_name, uint32_t address)
{
    if (interface_name.empty()) return false;
    for (const TNet_Interface& i : List_Net_Interfaces())
        if (i.Name == interface_name && Parse_IPv4_Address(i.Address) == address) return true;
    return false;
}

struct TFlag_Option {
    const char* Name;
    bool TSimulator_Options::*Field;
};
const TFlag_Option Flag_Options[] = {
    {"--start-in-boot", &TSimulator_Options::Start_In_Boot},
    {"--refuse-protection", &TSimulator_Options::Refuse_Protection},
    {"--mute-boot-port", &TSimulator_Options::Mute_Boot_Port},
    {"--drop-last-ack", &TSimulator_Options::Drop_Last_Ack},
};

}  // namespace

TResult<TSimulator_Run> Read_Simulator_Options(const std::vector<std::string>& args, TSimulator_Options& options)
{
    options.Protection = Build_Settings::Protection_Code;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return TSimulator_Run::Help;
        bool known = false;
        for (const TFlag_Option& f : Flag_Options)
            if (a == f.Name) {
                options.*(f.Field) = true;
                known = true;
            }
        for (const TValue_Option& v : Value_Options) {
            if (a != v.Name) continue;
            if (i + 1 >= args.size() || !v.Read(args[i + 1], options)) return Failure(a + " needs a valid value");
            ++i;
            known = true;
        }
        if (!known) return Failure("unknown argument '" + a + "'");
    }
    if (options.Address == 0) return Failure("--address is required");
    if (options.Memory_Dir.empty()) return Failure("--memory is required");
    if ((options.Address >> 24) != 127 && !Is_Address_Of(options.Dcp_Interface, options.Address))
        return Failure("--address must be a loopback address (127.x.x.x) or the address of --dcp-interface");
    return TSimulator_Run::Serve;
}
