// The converter's own requests beside TFTP: asking who it is, restarting it into its boot loader and
// back into its application. Their opcodes lie outside TFTP's, so a TFTP server answers them, if at
// all, with error 4.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Image_Checksum.h"

enum class TDevice_Op : uint16_t { Identify = 0x20, Identity = 0x21, Go_Boot = 0x22, Go_App = 0x23, Done = 0x24 };

enum class TDevice_Mode : uint8_t { Application = 0, Boot_Loader = 1 };

// Bits of TDevice_Packet::Valid_Images; the same order as TDevice_Packet::Images.
inline constexpr uint8_t Valid_Firmware = 1;
inline constexpr uint8_t Valid_Configuration = 2;
inline constexpr size_t Identity_Regions = 2;

struct TDevice_Packet {
    TDevice_Op Op = TDevice_Op::Identify;
    uint16_t Sequence = 0;  // a reply carries its request's
    // Identity
    std::string Device_Code, Firmware_Version;
    TDevice_Mode Mode = TDevice_Mode::Application;
    uint8_t Valid_Images = 0;
    // The image in use per region, firmware then configuration (size 0: none); empty from a device that
    // does not tell.
    std::vector<TImage_Summary> Images;
    // Done: the request answered, and 0 when it is carried out
    TDevice_Op Answered = TDevice_Op::Identify;
    uint8_t Status = 0;
    std::string Message;
    bool operator==(const TDevice_Packet&) const = default;
};

std::optional<TDevice_Packet> Decode_Device(const uint8_t* bytes, size_t size);
std::vector<uint8_t> Encode_Device(const TDevice_Packet& packet);

TDevice_Packet Device_Request(TDevice_Op op, uint16_t sequence);
TDevice_Packet Device_Done(const TDevice_Packet& request, uint8_t status, const std::string& message);
// True when reply answers request (its identity, or its Done).
bool Answers(const TDevice_Packet& reply, const TDevice_Packet& request);
