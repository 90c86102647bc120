// The ParGen.xml panel of each port, one table, read as line settings.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/Nmea_Port_Settings.h"

#include <algorithm>

#include "common/UComon_Text.h"

namespace {

struct TPort_Panel {
    int TComm_Settings::* Baud;
    int TComm_Settings::* Parity;
    int TComm_Settings::* Stop_Bits;
};
constexpr TPort_Panel Port_Panels[] = {
    {&TComm_Settings::RS232_BAUDRATE, &TComm_Settings::RS232_PARITY, &TComm_Settings::RS232_STOP_BITS},
    {&TComm_Settings::RS485_1_BAUDRATE, &TComm_Settings::RS485_1_PARITY, &TComm_Settings::RS485_1_STOP_BITS},
    {&TComm_Settings::RS485_2_BAUDRATE, &TComm_Settings::RS485_2_PARITY, &TComm_Settings::RS485_2_STOP_BITS},
};

}  // namespace

TSerial_Settings Port_Serial_Settings(const TComm_Settings& settings, int channel)
{
    const TPort_Panel& panel = Port_Panels[std::clamp(channel, 0, 2)];
    const size_t baud = static_cast<size_t>(std::clamp(settings.*panel.Baud, 0, static_cast<int>(Baud_Items.size()) - 1));
    TSerial_Settings s;
    s.Baud = Int_Or_Default(Baud_Items[baud], 4800);
    s.Parity = static_cast<TSerial_Parity>(std::clamp(settings.*panel.Parity, 0, 2));
    s.Stop_Bits = settings.*panel.Stop_Bits == 1 ? 2 : 1;
    return s;
}
