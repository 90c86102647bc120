// UTF-8 text to and from the system's paths, never failing.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <filesystem>
#include <string>

// UTF-8 text to and from the system's paths, never failing. The path is built from the UTF-8 (a
// std::u8string), never from a code page. Where paths are UTF-16 (Windows), a byte sequence that is no
// UTF-8 becomes U+FFFD, and so does a lone surrogate on the way back; elsewhere the bytes pass unchanged.
std::filesystem::path Path_Of_Utf8(const std::string& utf8);
std::string Utf8_Of_Path(const std::filesystem::path& path);
