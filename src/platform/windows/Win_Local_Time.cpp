// The local time of a moment on Windows.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Local_Time.h"

std::tm Local_Time(std::time_t moment)
{
    std::tm local{};
    ::localtime_s(&local, &moment);
    return local;
}
