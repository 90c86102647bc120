// The writing of a text as a JSON string in ASCII, with \u escapes.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

// A JSON string in ASCII: every character outside printable ASCII as \uXXXX, malformed UTF-8 as U+FFFD.
std::string Json_String(const std::string& s);
