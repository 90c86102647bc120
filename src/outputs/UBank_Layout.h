// The layout of the configuration image: the offsets and widths of the fields the configurator fills.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "outputs/USaveBincc.h"

// Fields of the record that the configurator fills; everything else is reserved and stays zero.
namespace Bank_Field {
constexpr TBank_Field RS485_1_Baud{0x00C, 4};
constexpr TBank_Field RS485_1_Parity{0x012, 2};
constexpr TBank_Field RS485_1_Stop{0x014, 4};
constexpr TBank_Field Profinet_IP{0x028, 1, 4};
constexpr TBank_Field Profinet_Mask{0x02C, 1, 4};
constexpr TBank_Field Profinet_Gateway{0x030, 1, 4};
constexpr TBank_Field Application_Port{0x034, 2};
constexpr TBank_Field Port_036{0x036, 2};
constexpr TBank_Field Port_038{0x038, 2};
constexpr TBank_Field RS232_Baud{0x03C, 4};
constexpr TBank_Field RS232_Parity{0x042, 2};
constexpr TBank_Field RS232_Stop{0x044, 4};
constexpr TBank_Field Station_Name{0x050, 1, 16};
constexpr TBank_Field Input_Length{0x074, 4};
constexpr TBank_Field Output_Length{0x078, 4};
constexpr TBank_Field Table_Address{0x258, 4};
constexpr TBank_Field Entry_Count{0x25C, 4};
constexpr TBank_Field RS485_2_Baud{0x260, 4};
constexpr TBank_Field RS485_2_Parity{0x264, 1};
constexpr TBank_Field RS485_2_Stop{0x265, 1};
constexpr TBank_Field Enabled_Ports{0x267, 1};
constexpr TBank_Field Checksum{0x7FC, 4};
}  // namespace Bank_Field

// Fields of one sentence-table entry, relative to the entry.
namespace Bank_Entry_Field {
constexpr TBank_Field Sentence_Number{0, 2};
constexpr TBank_Field Byte_Position{2, 2};
constexpr TBank_Field Channel{4, 1};
constexpr TBank_Field Index{8, 1};
}  // namespace Bank_Entry_Field
