#pragma once
#include <string>

// Splits a dotted address text into its four parts (trimmed, as found); true when each reads as 0..255.
// Parts found before a failure are already stored.
bool Parse_IPv4_Text(const std::string& text, std::string& p1, std::string& p2, std::string& p3, std::string& p4);
