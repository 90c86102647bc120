// Option negotiation (RFC 2347) of block size (RFC 2348), transfer size and time-out (RFC 2349) and
// window size (RFC 7440).
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Tftp_Packet.h"

inline constexpr size_t Tftp_Min_Block_Size = 8;
inline constexpr size_t Tftp_Max_Block_Size = 65464;

// What a client asks for. Size: the file's size on a write, 0 on a read (the server answers it).
struct TTftp_Wish {
    size_t Block_Size = Tftp_Default_Block_Size;
    int Timeout_S = 1;
    size_t Window_Size = 1;  // 1: not asked for, lock-step
    std::optional<uint64_t> Size;
    std::vector<TTftp_Option> Extra;  // further options of the request (the device's)
};
std::vector<TTftp_Option> Request_Options(const TTftp_Wish& wish);

// What both sides go by after the server's answer.
struct TTftp_Agreed {
    size_t Block_Size = Tftp_Default_Block_Size;
    size_t Window_Size = 1;
    std::optional<uint64_t> Size;
    std::vector<TTftp_Option> Extra;  // the further options the server acknowledged
};

// The client's reading of an OACK; the message when the server answered an option that was not asked
// for, or a value that the option does not allow (the client then sends error 8).
struct TTftp_Client_Agreement {
    std::optional<TTftp_Agreed> Agreed;
    std::string Refusal;
};
TTftp_Client_Agreement Agree_As_Client(const TTftp_Wish& wish, const std::vector<TTftp_Option>& oack);

// The server's answer to a request's standard options: those it takes, with the values it takes them
// at, for the OACK (empty: no OACK, the transfer starts as plain TFTP). read_size answers tsize on a read;
// a window size is cut to max_window_size (1: the option is left unanswered).
struct TTftp_Server_Agreement {
    TTftp_Agreed Agreed;
    int Timeout_S = 0;  // 0: the client did not ask
    std::vector<TTftp_Option> Oack;
};
TTftp_Server_Agreement Agree_As_Server(const std::vector<TTftp_Option>& request, size_t max_block_size,
                                       std::optional<uint64_t> read_size, size_t max_window_size = 1);

// A whole decimal number in [low, high]; nullopt otherwise.
std::optional<uint64_t> Option_Number(const std::string& text, uint64_t low, uint64_t high);
