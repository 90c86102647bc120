// The DCP response decoder on any bytes: it reads nothing past the frame (the sanitizers watch), and what it
// reads survives being written out and read again, frame and device alike.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "dcp/Dcp_Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<TDcp_Frame> frame = Decode_Dcp_Frame(data, size);
    const std::optional<TDcp_Device> device = Decode_Identify_Response(data, size);
    if (!frame) {
        FUZZ_CHECK(!device);
        return 0;
    }
    const std::vector<uint8_t> again = Encode_Dcp_Frame(*frame);
    const std::optional<TDcp_Frame> reread = Decode_Dcp_Frame(again.data(), again.size());
    FUZZ_CHECK(reread && reread->Xid == frame->Xid && reread->Frame_Id == frame->Frame_Id);
    FUZZ_CHECK(reread->Blocks.size() == frame->Blocks.size());
    for (size_t i = 0; i < frame->Blocks.size(); ++i)
        FUZZ_CHECK(reread->Blocks[i].Kind == frame->Blocks[i].Kind && reread->Blocks[i].Data == frame->Blocks[i].Data);
    if (device) {
        const std::vector<uint8_t> answer = Encode_Dcp_Frame(Identify_Response(Identify_Request(frame->Destination, frame->Xid, 1, std::nullopt), *device));
        FUZZ_CHECK(Decode_Identify_Response(answer.data(), answer.size()) == device);
    }
    return 0;
}
