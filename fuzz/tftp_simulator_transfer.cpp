// The simulator's side of a write, against a tool that the fuzz input plays: a write request with any
// options, then the image's true blocks in any order and number, some with bytes too many, among
// strangers' packets, the tool's own ACKs, errors and garbage; the tool falling silent ends it (the session
// is cancelled). The device takes an image into use only whole and sound: afterwards its memory holds
// nothing, the region erased on request, or exactly the image sent, and then a sound one.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "Fuzz_Socket.h"
#include "Fuzz_Support.h"
#include "RA40210_Simulator/Device_Memory.h"
#include "RA40210_Simulator/Simulated_Device.h"
#include "common/UComon_Text.h"
#include "outputs/UBank_Inspect.h"
#include "protocol/Device_Options.h"

namespace {

const TUdp_Endpoint Tool{0x7F000001, 50000}, Stranger{0x7F000001, 50001};
constexpr const char* Protection_Code = "0x5A3";

// Where a region's image lies on disk.
std::string Region_File(const TRegion& region) { return Join_Path(Fuzz_Path("memory"), std::string(region.Name) + ".bin"); }

// A made-up option value, or the one an honest tool sends. A NUL ends a text on the wire, so a made-up
// value holds none: it could not arrive.
std::string Value(FuzzedDataProvider& in, const std::string& honest)
{
    if (in.ConsumeIntegralInRange(0, 3)) return honest;
    std::string made_up = in.ConsumeRandomLengthString(12);
    std::erase(made_up, '\0');
    return made_up;
}

TTftp_Packet Write_Request(FuzzedDataProvider& in, const TRegion& region, size_t size)
{
    const bool firmware = region.Kind == TRegion_Kind::Firmware;
    std::vector<TTftp_Option> options = {
        {Device_Option::Protection, Value(in, Protection_Code)},
        {"blksize", Value(in, std::to_string(in.ConsumeIntegralInRange<size_t>(8, 1468)))},
        {"tsize", Value(in, std::to_string(size))},
    };
    if (in.ConsumeIntegralInRange(0, 7))
        options.push_back({Device_Option::Protection_Address, Value(in, Hex_Text(Region_Of_Kind(TRegion_Kind::Protection)->Start))});
    if (in.ConsumeBool()) options.push_back({Device_Option::Address, Value(in, Hex_Text(region.Start))});
    if (in.ConsumeBool()) options.push_back({Device_Option::Bank, Value(in, firmware ? "1" : "2")});
    if (in.ConsumeBool()) options.push_back({Device_Option::Erase, Value(in, "1")});
    if (in.ConsumeBool()) options.push_back({"timeout", Value(in, "1")});
    return Tftp_Request(TTftp_Op::WRQ, Value(in, firmware ? "Vez40210.sim" : "bank.bin"), options);
}

// The block size the device's first answer agreed to: its OACK's, else the standard's.
size_t Agreed_Block_Size(const std::vector<TFuzz_Event>& log)
{
    for (const TFuzz_Event& e : log)
        if (e.Sent && e.Datagram.From == Tool) {
            const std::optional<TTftp_Packet> p = Decoded(e.Datagram);
            if (p && p->Op == TTftp_Op::OACK)
                if (std::optional<std::string> b = Find_Option(p->Options, "blksize")) return static_cast<size_t>(std::stoul(*b));
            return Tftp_Default_Block_Size;
        }
    return Tftp_Default_Block_Size;
}

bool Sound(const TRegion& region, const std::vector<uint8_t>& image)
{
    return region.Kind == TRegion_Kind::Configuration ? Check_Bank_Image(image).ok() : !image.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        std::cout.setstate(std::ios::failbit);  // the device's log
        return true;
    }();
    (void)quiet;
    FuzzedDataProvider in(data, size);
    const TRegion& region = *Region_Of_Kind(in.ConsumeBool() ? TRegion_Kind::Firmware : TRegion_Kind::Configuration);
    const std::vector<uint8_t> image = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 4000));
    std::error_code ec;
    std::filesystem::remove_all(To_Path(Fuzz_Path("memory")), ec);
    TSimulator_Options options;
    options.Memory_Dir = Fuzz_Path("memory");
    options.Protection = Protection_Code;
    TSimulated_Device device(options);
    const TTftp_Packet request = Write_Request(in, region, image.size());

    TSession_Control control;
    std::vector<TFuzz_Event> log;
    auto socket = std::make_unique<TFuzz_Socket>(
        [&](int) -> std::optional<TUdp_Datagram> {
            if (in.remaining_bytes() == 0 || in.ConsumeIntegralInRange(0, 31) == 0) {
                control.Cancel = true;
                return std::nullopt;
            }
            const size_t block_size = Agreed_Block_Size(log);
            switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: return Noise(in, Tool, Stranger);
            case 1: return True_Data(in, Tool, image, block_size, in.ConsumeIntegralInRange<size_t>(0, image.size() / block_size + 2));
            default: return True_Data(in, Tool, image, block_size, Last_Sent(log, Tool, TTftp_Op::ACK) + 1u);
            }
        },
        log);
    device.Write_Session(std::move(socket), Tool, request, control);

    FUZZ_CHECK(Strangers_Only_Told_Off(log, Stranger));
    // The request, not the tool's intent, names the region: whichever took an image holds exactly this one.
    int taken = 0;
    for (TRegion_Kind kind : {TRegion_Kind::Firmware, TRegion_Kind::Configuration}) {
        const TRegion& r = *Region_Of_Kind(kind);
        const std::optional<std::string> held = Read_File(Region_File(r));
        if (!held || held->empty()) continue;
        ++taken;
        FUZZ_CHECK(std::vector<uint8_t>(held->begin(), held->end()) == image);
        FUZZ_CHECK(Sound(r, image));
    }
    FUZZ_CHECK(taken <= 1);
    return 0;
}
