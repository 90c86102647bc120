// A configuration image in readable form: what the device received or what a read-back returned.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

// The device's configuration region: no image it holds, sound or not, is larger.
inline constexpr std::uint64_t Configuration_Region_Size = 0x10000;

// Whether the bytes are a sound image; on failure why not (their size, or a checksum that does not hold).
TResult<> Check_Bank_Image(const std::vector<uint8_t>& bytes);
// The bytes of an image file no larger than the configuration region; on failure the path and why not.
TResult<std::vector<uint8_t>> Read_Bank_File(const std::string& path);
// The same, only when they are a sound image; an unsound one fails as "path: " and Check_Bank_Image's reason.
TResult<std::vector<uint8_t>> Read_Sound_Bank_File(const std::string& path);

// Every named field of the record, the checksum and whether it holds, and each used sentence entry.
// An image of the wrong size is shown as far as it reaches.
std::string Inspect_Bank_Text(const std::vector<uint8_t>& bytes);
std::string Inspect_Bank_Json(const std::vector<uint8_t>& bytes);
