// What both systems' file readers share: the faults and the read to the end of a file.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/File_Read.h"

// What both systems' implementations of File_Read.h share.

TFile_Block_Read File_Read_Fault(TFile_Read::TFault fault, const std::string& path, const std::string& reason);
TFile_Block_Read Not_Regular(const std::string& path);
// Reads through read (the bytes it put at buffer, 0 at the end, -1 on failure, the failure then given by
// failed) to the end of a file that held size bytes when it was opened, into memory of allocator; it may grow
// or shrink meanwhile, but never is more than max_size bytes taken.
TFile_Block_Read Read_To_End(const std::string& path, std::uint64_t size, std::uint64_t max_size, const TFile_Allocator& allocator,
                             const std::function<std::int64_t(char* buffer, std::size_t room)>& read,
                             const std::function<TFile_Block_Read()>& failed);
