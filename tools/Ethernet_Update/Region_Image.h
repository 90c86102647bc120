// Which image a device region runs after an operation ended, decided from how far the write got and what
// the device's Identity shows.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>

#include "protocol/Device_Command.h"
#include "protocol/Image_Checksum.h"

enum class TRegion_Image { Previous, New, Empty, Not_Known };

// How far a write came: nothing sent, some blocks but never the last window whole, the last window sent
// but its last block not acknowledged, every block acknowledged.
enum class TWrite_Progress { None, Partial, All_Sent, Acknowledged };

// The report's words: "previous image", "new image", "empty", "not known".
const char* Region_Image_Text(TRegion_Image image);

// The image in use in the region (its index in the Identity) once the write ended so far; identity is the
// device's latest answer (none: it did not answer). Only a write whose last window went out can have
// placed the file, and only the Identity's size and CRC tell that it did.
TRegion_Image Region_After(TWrite_Progress progress, const std::optional<TDevice_Packet>& identity, size_t region, uint8_t valid_bit,
                           const TImage_Summary& file);
