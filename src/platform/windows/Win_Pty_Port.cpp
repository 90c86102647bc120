// Windows has no pseudo-terminals to read as a line: every name goes to the serial-port library.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/serial/Pty_Port.h"

bool Names_Pty(const std::string&) { return false; }

TResult<std::unique_ptr<ISerial_Port>> Open_Pty_Port(const std::string& name) { return Failure(name + ": no pty here"); }
