// The serial channels a row of the sentence access table may name, and which of them ParGen.xml enables.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "nmea/UNMEA_0183_Layout.h"

inline constexpr int All_Serial_Ports = Port_RS232 | Port_RS485_1 | Port_RS485_2;

// The ports of all_ports that ParGen.xml's root leaves enabled: an enable element with the text "0" withdraws one.
int Enabled_Serial_Ports(pugi::xml_node pargen_root, int all_ports);
// The channels' texts, in list order, of the ports in port_bits.
std::vector<std::string> Serial_Channel_Items(int port_bits);
// A channel as the table shows it: the RS485 1 port's older texts become its current one, others stay as given.
std::string Shown_Serial_Channel(const std::string& channel);
// True when channel is exactly one channel's text and its port is in port_bits.
bool Serial_Channel_Enabled(const std::string& channel, int port_bits);
