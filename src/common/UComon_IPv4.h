// Reading of dotted IPv4 address texts into their four parts and into plain dotted decimal.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>

// Splits a dotted address text into its four parts (trimmed, as found); true when each reads as 0..255.
// Parts found before a failure are already stored.
bool Parse_IPv4_Text(const std::string& text, std::string& p1, std::string& p2, std::string& p3, std::string& p4);
// The address the parser reads in text, as four decimal numbers joined with "." ("192.168.002.205" gives
// "192.168.2.205"); nullopt when the parser refuses the text.
std::optional<std::string> IPv4_Dotted_Decimal(const std::string& text);
