// Reading a regular file whole, up to a size limit: its bytes, or why there are none.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <string>

// What reading a file whole gave: its bytes, or why there are none.
struct TFile_Read {
    enum TFault { None, Missing, Not_Regular, Too_Large, Failed } Fault = None;
    std::string Bytes;
    std::string Message;  // unless None: the path and the reason
};

// Reads the regular file at path when it holds at most max_size bytes. A folder, device, FIFO or socket is
// refused before anything is read from it, so nothing waits on a writer or reads without end.
TFile_Read Read_Regular_File(const std::string& path, std::uint64_t max_size);
