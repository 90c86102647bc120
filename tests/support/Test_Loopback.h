// Loopback addresses of this test process's own: the middle two bytes are drawn once per process, so the
// simulators of suites that run side by side on one machine never meet on the same address.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <random>
#include <string>

inline std::string Test_Loopback(int host)
{
    static const unsigned prefix = [] {
        std::random_device seed;
        return std::uniform_int_distribution<unsigned>(1, 250 * 256 - 1)(seed);
    }();
    return "127." + std::to_string(prefix / 256) + "." + std::to_string(prefix % 256) + "." + std::to_string(host);
}
