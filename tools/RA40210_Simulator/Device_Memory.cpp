// The simulated converter's memory: its regions, each kept in a file, and images taken only when sound.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Device_Memory.h"

#include <string_view>

#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "outputs/UBank_Inspect.h"
#include "platform/File_Replace.h"
#include "protocol/Device_Command.h"

const std::vector<TRegion>& Device_Regions()
{
    static const std::vector<TRegion> regions = {
        {"firmware", 0x8000, 0x200000, TRegion_Kind::Firmware},
        {"configuration", 0x68000, 0x10000, TRegion_Kind::Configuration},
        {"protection", 0x78000, 2, TRegion_Kind::Protection},
        {"firmware-command", 0x78100, 1, TRegion_Kind::Command_Cell},
        {"configuration-command", 0x50100, 1, TRegion_Kind::Command_Cell},
    };
    return regions;
}

const TRegion* Region_At(uint32_t start)
{
    for (const TRegion& r : Device_Regions())
        if (r.Start == start) return &r;
    return nullptr;
}

const TRegion* Region_Of_Kind(TRegion_Kind kind)
{
    for (const TRegion& r : Device_Regions())
        if (r.Kind == kind) return &r;
    return nullptr;
}

namespace {

size_t Index_Of(const TRegion& region) { return static_cast<size_t>(&region - Device_Regions().data()); }

uint32_t Code_Value(const std::string& code) { return static_cast<uint32_t>(Int_Or_Default(code, -1)); }

}  // namespace

TDevice_Memory::TDevice_Memory(std::string folder, const std::string& protection_code)
    : folder_(std::move(folder)), content_(Device_Regions().size()), summaries_(Device_Regions().size())
{
    if (const TResult<> usable = Make_Usable_Dir(folder_); !usable)
        fault_ = "the memory folder " + folder_ + " cannot be made: " + usable.error();
    Remove_Stale_Temporaries(folder_);
    for (const TRegion& r : Device_Regions()) {
        // A region file holds no more than the region: anything else in its place is refused, never read on.
        const TFile_Read file = Read_File(Path(r), r.Capacity);
        if (file.Fault == TFile_Read::None) {
            content_[Index_Of(r)].assign(file.Bytes.begin(), file.Bytes.end());
            summaries_[Index_Of(r)] = Summary_Of(content_[Index_Of(r)]);
        }
        else if (file.Fault != TFile_Read::Missing && !fault_) fault_ = file.Message;
    }
    const uint32_t code = Code_Value(protection_code);
    const TRegion& protection = *Region_Of_Kind(TRegion_Kind::Protection);
    if (fault_) return;
    if (TResult<> stored = Store(protection, {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8)}); !stored)
        fault_ = stored.error();
}

std::string TDevice_Memory::Path(const TRegion& region) const { return Join_Path(folder_, std::string(region.Name) + ".bin"); }

std::vector<uint8_t> TDevice_Memory::Read(const TRegion& region) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return content_[Index_Of(region)];
}

TResult<> TDevice_Memory::Soundness(const TRegion& region, const std::vector<uint8_t>& bytes) const
{
    if (bytes.size() > region.Capacity) return Failure("the image is larger than the region");
    if (region.Kind == TRegion_Kind::Configuration) return Check_Bank_Image(bytes);
    if (bytes.empty()) return Failure("the image is empty");
    return {};
}

TResult<> TDevice_Memory::Store(const TRegion& region, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Written from the bytes in place: a copy of a firmware would be another pass over two megabytes.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (TResult<> r = Write_File_Atomic(Path(region), text); !r) return r;
    content_[Index_Of(region)] = bytes;
    summaries_[Index_Of(region)] = Summary_Of(bytes);
    return {};
}

bool TDevice_Memory::Protection_Matches(const TRegion& at, const std::string& code) const
{
    const std::vector<uint8_t> stored = Read(at);
    const int value = Int_Or_Default(code, -1);
    return stored.size() == 2 && value >= 0 && static_cast<uint32_t>(value) == (static_cast<uint32_t>(stored[0]) | static_cast<uint32_t>(stored[1]) << 8);
}

uint8_t TDevice_Memory::Valid_Images() const
{
    // Looked at in place: every Identify asks, and a copy of the firmware would be a megabyte each time.
    std::lock_guard<std::mutex> lock(mutex_);
    uint8_t bits = 0;
    const TRegion& firmware = *Region_Of_Kind(TRegion_Kind::Firmware);
    const TRegion& configuration = *Region_Of_Kind(TRegion_Kind::Configuration);
    if (Soundness(firmware, content_[Index_Of(firmware)])) bits |= Valid_Firmware;
    if (Soundness(configuration, content_[Index_Of(configuration)])) bits |= Valid_Configuration;
    return bits;
}

std::vector<TImage_Summary> TDevice_Memory::Summaries() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return {summaries_[Index_Of(*Region_Of_Kind(TRegion_Kind::Firmware))], summaries_[Index_Of(*Region_Of_Kind(TRegion_Kind::Configuration))]};
}
