// The communication settings file that saving the defaults writes, byte for byte, for the tests.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

// The file that saving the defaults writes, byte for byte.
inline const std::string Default_ParGen_Bytes =
    "<Par_Gen><Eth_Conn_Device_Name/><Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable>"
    "<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi><Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"
    "<Eth_Conn_Primary_DNS1>8</Eth_Conn_Primary_DNS1><Eth_Conn_Primary_DNS2>8</Eth_Conn_Primary_DNS2>"
    "<Eth_Conn_Primary_DNS3>8</Eth_Conn_Primary_DNS3><Eth_Conn_Primary_DNS4>8</Eth_Conn_Primary_DNS4>"
    "<Eth_Conn_Secondary_DNS1>8</Eth_Conn_Secondary_DNS1><Eth_Conn_Secondary_DNS2>8</Eth_Conn_Secondary_DNS2>"
    "<Eth_Conn_Secondary_DNS3>4</Eth_Conn_Secondary_DNS3><Eth_Conn_Secondary_DNS4>4</Eth_Conn_Secondary_DNS4>"
    "<PROFINET_IP1>192</PROFINET_IP1><PROFINET_IP2>168</PROFINET_IP2><PROFINET_IP3>0</PROFINET_IP3>"
    "<PROFINET_IP4>10</PROFINET_IP4><PROFINET_SM1>255</PROFINET_SM1><PROFINET_SM2>255</PROFINET_SM2>"
    "<PROFINET_SM3>255</PROFINET_SM3><PROFINET_SM4>0</PROFINET_SM4><PROFINET_GAT1>192</PROFINET_GAT1>"
    "<PROFINET_GAT2>168</PROFINET_GAT2><PROFINET_GAT3>0</PROFINET_GAT3><PROFINET_GAT4>1</PROFINET_GAT4>"
    "<PROFINET_EN_GAT>0</PROFINET_EN_GAT><PROFINET_NAME_STATION>devicename1</PROFINET_NAME_STATION>"
    "<PROFINET_NUM_BYTES>1439</PROFINET_NUM_BYTES><RS232_ENABLE>1</RS232_ENABLE>"
    "<RS232_BAUDRATE>4800</RS232_BAUDRATE><RS232_PARITY>NONE</RS232_PARITY>"
    "<RS232_STOP_BITS>1 bit</RS232_STOP_BITS><RS485_1_ENABLE>1</RS485_1_ENABLE>"
    "<RS485_1_BAUDRATE>4800</RS485_1_BAUDRATE><RS485_1_PARITY>NONE</RS485_1_PARITY>"
    "<RS485_1_STOP_BITS>1 bit</RS485_1_STOP_BITS><RS485_2_ENABLE>1</RS485_2_ENABLE>"
    "<RS485_2_BAUDRATE>4800</RS485_2_BAUDRATE><RS485_2_PARITY>NONE</RS485_2_PARITY>"
    "<RS485_2_STOP_BITS>1 bit</RS485_2_STOP_BITS></Par_Gen><!--SW_VERSION = 1.008-->";
