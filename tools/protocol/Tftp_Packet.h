// TFTP packets (RFC 1350) with the option extension (RFC 2347), and the bytes they travel as.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TTftp_Op : uint16_t { RRQ = 1, WRQ = 2, DATA = 3, ACK = 4, ERROR = 5, OACK = 6 };

enum class TTftp_Error : uint16_t {
    Not_Defined = 0,
    File_Not_Found = 1,
    Access_Violation = 2,
    Disk_Full = 3,
    Illegal_Operation = 4,
    Unknown_Transfer_Id = 5,
    File_Exists = 6,
    No_Such_User = 7,
    Option_Refused = 8,
};

// The standard's wording of an error code ("access violation"); "error N" for codes it does not name.
std::string Tftp_Error_Text(uint16_t code);

struct TTftp_Option {
    std::string Name;  // compared without regard to case
    std::string Value;
    bool operator==(const TTftp_Option&) const = default;
};

struct TTftp_Packet {
    TTftp_Op Op = TTftp_Op::ACK;
    std::string File_Name, Mode;         // RRQ, WRQ
    std::vector<TTftp_Option> Options;   // RRQ, WRQ, OACK
    uint16_t Block = 0;                  // DATA, ACK
    std::vector<uint8_t> Data;           // DATA
    uint16_t Error_Code = 0;             // ERROR
    std::string Error_Message;           // ERROR
    bool operator==(const TTftp_Packet&) const = default;
};

// nullopt when the bytes are no well-formed TFTP packet (unknown opcode, a string without its end,
// an option without a value, an ACK of the wrong length).
std::optional<TTftp_Packet> Decode_Tftp(const uint8_t* bytes, size_t size);
std::vector<uint8_t> Encode_Tftp(const TTftp_Packet& packet);

TTftp_Packet Tftp_Data(uint16_t block, const uint8_t* bytes, size_t size);
TTftp_Packet Tftp_Ack(uint16_t block);
TTftp_Packet Tftp_Error_Packet(TTftp_Error code, const std::string& message);
TTftp_Packet Tftp_Request(TTftp_Op op, const std::string& file_name, std::vector<TTftp_Option> options);

bool Same_Option_Name(std::string_view a, std::string_view b);
// The value of the first option called name.
std::optional<std::string> Find_Option(const std::vector<TTftp_Option>& options, std::string_view name);

// Octet mode is the only one served; its name is compared without regard to case.
inline constexpr const char* Octet_Mode = "octet";
inline constexpr size_t Tftp_Default_Block_Size = 512;
