// What a read job keeps of the configuration region it read.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

// A read takes no more than a configuration image holds.
extern const size_t Read_Limit;

// Writes the bytes to path, replacing it whole, once they are a sound image; why not, otherwise (nothing is
// written then).
TResult<> Keep_Read_Image(const std::string& path, const std::vector<uint8_t>& bytes);
