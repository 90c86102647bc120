// The local time of a moment on POSIX systems.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Local_Time.h"

std::tm Local_Time(std::time_t moment)
{
    std::tm local{};
    ::localtime_r(&moment, &local);
    return local;
}
