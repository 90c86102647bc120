// The datagrams the update tool and the simulator decode: a TFTP packet or a device request that decodes
// is encoded and decoded again unchanged, and the server's answer to a request's options stays within
// what the options allow and names only options that were asked for.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "protocol/Device_Command.h"
#include "protocol/Tftp_Options.h"
#include "protocol/Tftp_Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (std::optional<TTftp_Packet> p = Decode_Tftp(data, size)) {
        const std::vector<uint8_t> bytes = Encode_Tftp(*p);
        FUZZ_CHECK(Decode_Tftp(bytes.data(), bytes.size()) == p);
        const TTftp_Server_Agreement a = Agree_As_Server(p->Options, 1468, std::nullopt);
        FUZZ_CHECK(a.Agreed.Block_Size >= Tftp_Min_Block_Size && a.Agreed.Block_Size <= 1468);
        FUZZ_CHECK(a.Timeout_S >= 0 && a.Timeout_S <= 255);
        for (const TTftp_Option& o : a.Oack) FUZZ_CHECK(Find_Option(p->Options, o.Name).has_value());
    }
    if (std::optional<TDevice_Packet> d = Decode_Device(data, size)) {
        const std::vector<uint8_t> bytes = Encode_Device(*d);
        FUZZ_CHECK(Decode_Device(bytes.data(), bytes.size()) == d);
    }
    return 0;
}
