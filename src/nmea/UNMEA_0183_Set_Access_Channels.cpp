// The serial channels a row of the sentence access table may name, and which of them ParGen.xml enables.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "nmea/UNMEA_0183_Set_Access_Channels.h"

#include "common/UComon_Text.h"
#include "common/UComon_Xml.h"

namespace {

// The serial channels in list order: the text the table shows, the port's bit, the ParGen.xml element
// whose text "0" withdraws it.
struct TSerial_Channel {
    const char* Text;
    int Bit;
    const char* Enable_Element;
};
constexpr TSerial_Channel Serial_Channels[] = {
    {"RS232", Port_RS232, "RS232_ENABLE"},
    {"RS485 / RS422", Port_RS485_1, "RS485_1_ENABLE"},
    {"RS485 2", Port_RS485_2, "RS485_2_ENABLE"},
};
constexpr const char* RS485_1_Old_Text = "RS485 1";

}  // namespace

int Enabled_Serial_Ports(pugi::xml_node pargen_root, int all_ports)
{
    int ports = all_ports;
    for (const TSerial_Channel& ch : Serial_Channels)
        if (Xml_Child_Text(pargen_root, ch.Enable_Element) == "0") ports &= ~ch.Bit;
    return ports;
}

std::vector<std::string> Serial_Channel_Items(int port_bits)
{
    std::vector<std::string> items;
    for (const TSerial_Channel& ch : Serial_Channels)
        if (port_bits & ch.Bit) items.push_back(ch.Text);
    return items;
}

std::string Shown_Serial_Channel(const std::string& channel)
{
    const std::string key = Upper_Ascii(Trim_View(channel));
    if (key == Serial_Channels[1].Text || key == RS485_1_Old_Text) return Serial_Channels[1].Text;
    return channel;
}

bool Serial_Channel_Enabled(const std::string& channel, int port_bits)
{
    for (const TSerial_Channel& ch : Serial_Channels)
        if (channel == ch.Text) return (port_bits & ch.Bit) != 0;
    return false;
}
