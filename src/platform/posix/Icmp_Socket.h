// The two kinds of ICMP socket Linux offers, and an echo client bound to one of them.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>

#include "platform/Echo_Client.h"

// The two kinds of ICMP socket Linux offers: the unprivileged datagram socket (the kernel owns the
// identifier and filters replies) and the raw socket (needs the raw-network capability).
enum class TIcmp_Socket_Kind { Datagram, Raw };

// True when a socket of this kind can be opened here.
bool Icmp_Socket_Permitted(TIcmp_Socket_Kind kind);
// An echo client that uses only the given kind, so each kind can be exercised on its own.
std::unique_ptr<IEcho_Client> Create_Icmp_Echo_Client(TIcmp_Socket_Kind kind);
