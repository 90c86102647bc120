// The serial ports through Qt Serial Port, for the configurator where libserialport cannot read (Wine).
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include "nmea/Nmea_Monitor_Window.h"

// Lists the ports with QSerialPortInfo and opens one read-only with QSerialPort. Each open port lives in a
// thread of its own; Read hands over what arrived there.
class TQt_Serial_Ports final : public ISerial_Opener {
public:
    TResult<std::vector<TSerial_Port_Info>> List() override;
    TResult<std::unique_ptr<ISerial_Port>> Open(const std::string& name, const TSerial_Settings& settings) override;
};
