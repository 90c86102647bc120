// The fields of an update operation that travel as further options of the TFTP request. A plain TFTP
// server leaves them unanswered and takes the file as it is.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
namespace Device_Option {
inline constexpr const char* Address = "address";                 // start address of the region
inline constexpr const char* Memory = "memory";                   // memory type
inline constexpr const char* Bank = "bank";                       // 1 firmware, 2 configuration
inline constexpr const char* Erase = "erase";                     // 1: erase the region first
inline constexpr const char* Protection = "protection";           // the code that unlocks writing
inline constexpr const char* Protection_Address = "protaddr";     // where the device keeps that code
inline constexpr const char* Css = "css";                         // 1: write the command cell afterwards
inline constexpr const char* Css_Address = "cssaddr";
inline constexpr const char* Css_Command = "csscmd";
inline constexpr const char* Length = "length";                   // a read: the bytes to read from Address
}  // namespace Device_Option
