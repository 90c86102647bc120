// The converter's memory as the boot loader sees it: a few regions, each persisted in a file of its own,
// an image taken into use only once it arrived whole and sound.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "protocol/Image_Checksum.h"

enum class TRegion_Kind { Firmware, Configuration, Protection, Command_Cell };

struct TRegion {
    const char* Name;  // also the file name in the memory folder, with ".bin"
    uint32_t Start;
    uint32_t Capacity;
    TRegion_Kind Kind;
};

// The regions, by start address.
const std::vector<TRegion>& Device_Regions();
const TRegion* Region_At(uint32_t start);
const TRegion* Region_Of_Kind(TRegion_Kind kind);

class TDevice_Memory {
public:
    // Loads what the folder holds; the protection region takes code (text "0x5A3").
    TDevice_Memory(std::string folder, const std::string& protection_code);
    // The folder could not be made or written: the message.
    const std::optional<std::string>& Fault() const { return fault_; }

    std::vector<uint8_t> Read(const TRegion& region) const;
    // Whether the bytes can be taken into use in region; on failure why not.
    TResult<> Soundness(const TRegion& region, const std::vector<uint8_t>& bytes) const;
    // Replaces the region's content and its file; the message on failure.
    TResult<> Store(const TRegion& region, const std::vector<uint8_t>& bytes);
    // True when code is what the protection region at holds.
    bool Protection_Matches(const TRegion& at, const std::string& code) const;
    // Bits Valid_Firmware and Valid_Configuration for the images that are in use.
    uint8_t Valid_Images() const;
    // Size and checksum of the firmware's and the configuration's content, for the Identity reply.
    std::vector<TImage_Summary> Summaries() const;

private:
    std::string Path(const TRegion& region) const;

    std::string folder_;
    std::optional<std::string> fault_;
    mutable std::mutex mutex_;
    std::vector<std::vector<uint8_t>> content_;  // by index into Device_Regions()
    std::vector<TImage_Summary> summaries_;      // of content_, kept with it: every Identify asks
};
