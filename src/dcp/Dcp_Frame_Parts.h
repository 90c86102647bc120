// The parts the DCP frame builders share: a frame's header, an answer's header and a block's info before its data.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <vector>

#include "dcp/Dcp_Frame.h"

TDcp_Frame Header(const TMac_Address& to, const TMac_Address& from, uint16_t frame_id, uint8_t service, uint8_t type, uint32_t xid);
// The answer's header: back to the request's source, with its service and Xid.
TDcp_Frame Reply_To(const TDcp_Frame& request, const TMac_Address& device, uint16_t frame_id);
// The block info (or a Set's block qualifier) followed by the data.
std::vector<uint8_t> With_Info(uint16_t info, const std::vector<uint8_t>& data = {});
