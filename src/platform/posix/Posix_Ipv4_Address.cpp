#include <arpa/inet.h>

#include "platform/Ipv4_Address.h"

std::optional<uint32_t> Dotted_IPv4_Address(const std::string& text)
{
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    return address.s_addr;
}
