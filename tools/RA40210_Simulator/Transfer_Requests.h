// What a read or write request names and asks, and why the device refuses it before anything is taken.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "RA40210_Simulator/Device_Memory.h"
#include "protocol/Tftp_Options.h"
#include "protocol/Tftp_Packet.h"
#include "protocol/Tftp_Transfer.h"

// A refusal to send back: the TFTP error and its message.
struct TRefusal {
    TTftp_Error Code;
    std::string Message;
};

// The region a request names: by its address option, else by the configurator's file names; nullptr and
// the refusal when it names none, or a bank type that does not match.
const TRegion* Requested_Region(const TTftp_Packet& request, std::optional<TRefusal>& refusal);

// Why the device refuses a write before anything is taken: the region, the code that unlocks it and where the
// code is kept, the size announced. refuse_every_code: the fault that takes no code.
std::optional<TRefusal> Write_Refusal(const TRegion& region, const TTftp_Packet& request, const TTftp_Agreed& agreed,
                                      const TDevice_Memory& memory, bool refuse_every_code);

// The device options the request carries, appended to the OACK: the device acknowledges each it received.
void Acknowledge_Device_Options(const TTftp_Packet& request, std::vector<TTftp_Option>& oack);

// A session's waits: the agreed time-out (at least 1 s), its block and window size, ended by cancel.
TTransfer_Params Session_Params(int timeout_s, const TTftp_Agreed& agreed, const std::atomic<bool>& cancel);
