// The window a transfer asks for, from what the job has measured of the link so far.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>

#include "protocol/Link_Estimate.h"
#include "protocol/Retransmit_Timer.h"

// The largest window asked for; the device grants up to 64.
inline constexpr size_t Max_Chosen_Window = 64;

// The window (1, 2, 4, ... max_window) that moves a block in the least expected time over a link that
// loses estimate.Loss() of its datagrams, with timer's round trip and wait, blocks of block_size bytes.
size_t Choose_Window(const TLink_Estimate& estimate, const TRetransmit_Timer& timer, size_t block_size, size_t max_window = Max_Chosen_Window);
