// Serial ports in a build without a serial-port library: every call says so.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Serial_Port.h"

namespace {
const char* const Unavailable = "serial ports are not available in this build";
}

TResult<std::vector<TSerial_Port_Info>> List_Serial_Ports() { return Failure(Unavailable); }

TResult<std::unique_ptr<ISerial_Port>> Open_Serial_Port(const std::string& name, const TSerial_Settings&)
{
    return Failure(name + ": " + Unavailable);
}
