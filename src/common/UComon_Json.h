#pragma once
#include <string>

// A JSON string: quotes, backslashes and control characters escaped, malformed UTF-8 as U+FFFD.
std::string Json_String(const std::string& s);
