// Whether this user may send ICMP echoes at all, for the tests that need them.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "platform/Echo_Client.h"

// Whether this user may send ICMP echoes at all: Linux grants an ordinary user a datagram socket only
// within net.ipv4.ping_group_range, and raw sockets only with the capability.
inline bool Echo_Permitted() { return Create_Icmp_Echo_Client()->Send("127.0.0.1", "probe", 0); }
