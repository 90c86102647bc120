// The serial ports of the machine: their list, and one port opened read-only for the line monitor.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

// A serial port the system knows, with what the adapter says of itself.
struct TSerial_Port_Info {
    std::string Name;         // what Open_Serial_Port takes: /dev/ttyUSB0, COM3
    std::string Description;  // the adapter's own words, empty when it gives none
    std::optional<int> Usb_Vendor, Usb_Product;
};

enum class TSerial_Parity { None, Odd, Even };

// Always 8 data bits and no flow control: what the converter's ports speak.
struct TSerial_Settings {
    int Baud = 4800;
    TSerial_Parity Parity = TSerial_Parity::None;
    int Stop_Bits = 1;
};

// What one read gave: bytes (perhaps none when the wait ran out), or the end of the port.
struct TSerial_Read {
    size_t Bytes = 0;
    bool Ended = false;    // the port is gone (adapter unplugged, the other side closed): nothing more comes
    std::string Message;  // when Ended: which port and why
};

class ISerial_Port {
public:
    virtual ~ISerial_Port() = default;
    // Waits at most timeout_ms for bytes and returns as soon as any arrived.
    virtual TSerial_Read Read(char* buffer, size_t capacity, int timeout_ms) = 0;
};

// The ports sorted by name; on failure why they cannot be listed (a build without serial ports says so).
TResult<std::vector<TSerial_Port_Info>> List_Serial_Ports();
// Opens name read-only with settings; on failure a message naming the port and the reason (missing, busy,
// no permission: on Linux the dialout group).
TResult<std::unique_ptr<ISerial_Port>> Open_Serial_Port(const std::string& name, const TSerial_Settings& settings);
