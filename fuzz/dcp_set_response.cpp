// The Set response decoder, and the device's reading of a Set request, on any bytes: nothing is read past the
// frame (the sanitizers watch), every result read is written out and read again the same, a refusal always has
// its message, and what a request asks is asked again the same by the request this program writes for it.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "dcp/Dcp_Set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<std::vector<TDcp_Block_Result>> results = Decode_Set_Response(data, size);
    const std::optional<TDcp_Frame> frame = Decode_Dcp_Frame(data, size);
    if (!frame) {
        FUZZ_CHECK(!results);
        return 0;
    }
    if (results) {
        FUZZ_CHECK(!results->empty());
        const std::vector<uint8_t> again = Encode_Dcp_Frame(Set_Response(*frame, frame->Source, *results));
        FUZZ_CHECK(Decode_Set_Response(again.data(), again.size()) == results);
        static const TLang_Strings texts = [] {
            TLang_Strings t;
            Load_Default_Strings(t);
            return t;
        }();
        for (const TDcp_Block_Result& r : *results) {
            TDcp_Set_Result set;
            set.Answered = true;
            if (r.Error) set.Refused = r;
            FUZZ_CHECK(Dcp_Set_Message(texts, set).empty() == !r.Error);
        }
    }
    const TDcp_Set_Contents asked = Read_Set_Request(*frame);
    if (asked.Assignment.Ip || asked.Assignment.Name_Of_Station) {
        const TDcp_Frame request = Set_Request(frame->Source, frame->Destination, frame->Xid, asked.Assignment);
        const std::vector<uint8_t> bytes = Encode_Dcp_Frame(request);
        const TDcp_Set_Contents reread = Read_Set_Request(*Decode_Dcp_Frame(bytes.data(), bytes.size()));
        FUZZ_CHECK(reread.Assignment.Ip == asked.Assignment.Ip && reread.Assignment.Name_Of_Station == asked.Assignment.Name_Of_Station &&
                   reread.Assignment.Permanent == asked.Assignment.Permanent && reread.Others.empty());
    }
    return 0;
}
