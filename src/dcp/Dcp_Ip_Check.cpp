// The check of an IP parameter (address, mask, gateway) that a device is to take.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "dcp/Dcp_Ip_Check.h"

#include "platform/Big_Endian.h"

namespace {

uint32_t Number(const TIPv4& a) { return Get_U32(a.data()); }

bool Contiguous(uint32_t mask) { return (~mask & (~mask + 1)) == 0; }

}  // namespace

TResult<> Check_Ip_Suite(const TDcp_Ip_Suite& ip)
{
    if (ip == TDcp_Ip_Suite{}) return {};
    const uint32_t address = Number(ip.Address), mask = Number(ip.Mask), gateway = Number(ip.Gateway);
    if (!Contiguous(mask)) return Failure("the mask " + IPv4_Text(ip.Mask) + " is not a run of ones followed by zeros");
    if (address >> 24 == 0) return Failure("the address " + IPv4_Text(ip.Address) + " lies in the network 0.0.0.0/8");
    if (address >> 28 == 0xE) return Failure("the address " + IPv4_Text(ip.Address) + " is a multicast address");
    if (address == 0xFFFFFFFF) return Failure("the address 255.255.255.255 is the broadcast address");
    if (address >> 28 == 0xF) return Failure("the address " + IPv4_Text(ip.Address) + " is reserved");
    // A /31 or /32 has no broadcast or subnet address of its own.
    const uint32_t host = address & ~mask;
    if (~mask > 1 && host == ~mask) return Failure("the address " + IPv4_Text(ip.Address) + " is its subnet's broadcast address");
    if (~mask > 1 && host == 0) return Failure("the address " + IPv4_Text(ip.Address) + " is its subnet's own address");
    if (gateway != 0 && (gateway & mask) != (address & mask))
        return Failure("the gateway " + IPv4_Text(ip.Gateway) + " is outside the subnet of " + IPv4_Text(ip.Address) + "/" + IPv4_Text(ip.Mask));
    return {};
}
