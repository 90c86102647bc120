// UTF-8 text to and from paths on POSIX systems, where the bytes pass unchanged.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Path_Text.h"

std::filesystem::path Path_Of_Utf8(const std::string& utf8) { return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8_Of_Path(const std::filesystem::path& path) { return path.native(); }
