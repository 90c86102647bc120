#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The address of a dotted IPv4 text as the system's own parser reads it (four decimal parts, nothing around
// them), in network byte order; nullopt for any other text.
std::optional<uint32_t> Dotted_IPv4_Address(const std::string& text);
