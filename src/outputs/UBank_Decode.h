// A configuration image read back into its fields: what inspect shows, what an import turns into project
// files and what a comparison sets side by side.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The serial ports in the order the image's port bits count them: RS232, RS485 1, RS485 2.
inline constexpr size_t Bank_Port_Count = 3;

struct TBank_Port_Values {
    uint32_t Baud = 0, Parity = 0, Stop_Bits = 0;
    bool operator==(const TBank_Port_Values&) const = default;
};

struct TBank_Entry_Values {
    uint32_t Sentence_Number = 0, Byte_Position = 0, Channel = 0, Index = 0;
    bool operator==(const TBank_Entry_Values&) const = default;
};

struct TBank_Contents {
    size_t Size = 0;  // bytes given; fields beyond them read as zero
    std::array<uint8_t, 4> IP{}, Mask{}, Gateway{};
    uint32_t Application_Port = 0, Port_036 = 0, Port_038 = 0;
    std::array<TBank_Port_Values, Bank_Port_Count> Ports{};
    std::string Station_Name;  // UTF-8: each stored byte is the character of that code (U+0000..U+00FF)
    uint32_t Input_Length = 0, Output_Length = 0, Table_Address = 0, Entry_Count = 0, Enabled_Ports = 0;
    uint32_t Checksum = 0, Checksum_Computed = 0;
    std::vector<TBank_Entry_Values> Entries;  // the used entries that the bytes hold, at most the table's
};

TBank_Contents Decode_Bank_Image(const std::vector<uint8_t>& bytes);

// One field by the name that inspect and compare show it under; Number: the text is a bare decimal.
struct TBank_Value {
    std::string Name;
    std::string Text;
    bool Number = false;
};
// The record's fields in the image's order (the checksum last).
std::vector<TBank_Value> Bank_Record_Values(const TBank_Contents& c);
// The identifier of a sentence number ("?" outside the list) and the port of a channel code ("?" beyond them).
std::string Bank_Sentence_Name(uint32_t number);
std::string Bank_Channel_Name(uint32_t channel);
