// The broken-down local time of a moment.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <ctime>

// The broken-down local time of a moment, in the system's time zone.
std::tm Local_Time(std::time_t moment);
