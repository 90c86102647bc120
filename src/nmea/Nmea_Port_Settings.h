// The line settings of each of the converter's ports as its ParGen.xml panel gives them.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "comm/UParGen.h"
#include "platform/Serial_Port.h"

// The baud rate, parity and stop bits of channel (0 RS232, 1 RS485 1, 2 RS485 2) in settings.
TSerial_Settings Port_Serial_Settings(const TComm_Settings& settings, int channel);
