// Pseudo-terminals read as a line: the ptys that test tools and line simulators make, which libserialport
// does not open (they have no line settings and no modem lines).
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>
#include <string>

#include "platform/Serial_Port.h"

// Whether name (or what it links to) is a pseudo-terminal's device.
bool Names_Pty(const std::string& name);
// Opens the pty read-only as it is set; reads wait for bytes and end when its other side is gone.
TResult<std::unique_ptr<ISerial_Port>> Open_Pty_Port(const std::string& name);
