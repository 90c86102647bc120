#pragma once
// A configuration image in readable form: what the device received or what a read-back returned.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The device's configuration region: no image it holds, sound or not, is larger.
inline constexpr std::uint64_t Configuration_Region_Size = 0x10000;

// Why the bytes are no sound image (their size, or a checksum that does not hold); nullopt when sound.
std::optional<std::string> Bank_Image_Fault(const std::vector<uint8_t>& bytes);

// Every named field of the record, the checksum and whether it holds, and each used sentence entry.
// An image of the wrong size is shown as far as it reaches.
std::string Inspect_Bank_Text(const std::vector<uint8_t>& bytes);
std::string Inspect_Bank_Json(const std::vector<uint8_t>& bytes);
