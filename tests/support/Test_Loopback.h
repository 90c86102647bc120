// Loopback addresses of this test process's own: the middle two bytes are drawn once per process and
// claimed, so the simulators of suites that run side by side on one machine never meet on the same address.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "platform/Udp_Socket.h"

// 127.P/256.P%256.host
inline std::string Loopback_Of_Prefix(unsigned prefix, int host)
{
    return "127." + std::to_string(prefix / 256) + "." + std::to_string(prefix % 256) + "." + std::to_string(host);
}

// Where a process claims prefix: the port follows the prefix, since Wine binds a loopback address other
// than 127.0.0.1 as every address.
inline TUdp_Endpoint Loopback_Claim(unsigned prefix)
{
    return {*Parse_IPv4_Address(Loopback_Of_Prefix(prefix, 254)), static_cast<uint16_t>(10000 + prefix % 50000)};
}

// The claim is a socket bound in the prefix, held until the process ends (the system lets it go even
// after a crash): every process draws until its bind succeeds, and a second bind of the same address
// and port fails, so two processes never hold one prefix.
inline unsigned Claimed_Loopback_Prefix()
{
    static std::unique_ptr<IUdp_Socket> claim;
    std::random_device seed;
    std::uniform_int_distribution<unsigned> draw(1, 250 * 256 - 1);
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const unsigned prefix = draw(seed);
        std::string error;
        claim = Open_Udp_Socket(Loopback_Claim(prefix), error);
        if (claim) return prefix;
    }
    std::abort();  // no prefix of 64,000 could be claimed: the machine's loopback is not usable
}

inline unsigned Test_Loopback_Prefix()
{
    static const unsigned prefix = Claimed_Loopback_Prefix();
    return prefix;
}

inline std::string Test_Loopback(int host) { return Loopback_Of_Prefix(Test_Loopback_Prefix(), host); }
