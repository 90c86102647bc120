// Helpers for the DCP tests: our MAC and a device's, padded frames, converters as the search sees them, fake
// devices on the wire.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <algorithm>

#include "dcp/Dcp_Device.h"
#include "dcp/Dcp_Set.h"
#include "support/Fake_Network.h"

inline const TMac_Address Our_Mac{0x02, 0, 0, 0, 0, 0x01};
// Not inline: Dcp_Veth_Support.h's Device_Mac(link) is another entity of that name.
const TMac_Address Device_Mac{0x02, 0, 0, 0, 0, 0x02};

// A frame as it goes on the wire: Ethernet's 60 bytes at least.
inline std::vector<uint8_t> Padded(std::vector<uint8_t> b)
{
    b.resize(std::max<size_t>(b.size(), 60), 0);
    return b;
}

inline TDcp_Device Converter(uint8_t last, const std::string& name, TIPv4 ip)
{
    TDcp_Device d;
    d.Mac = {0x02, 0, 0, 0, 0, last};
    d.Name_Of_Station = name;
    d.Ip = TDcp_Ip_Suite{ip, {255, 255, 255, 0}, {0, 0, 0, 0}};
    d.Vendor_Text = "RA40210";
    d.Vendor_Id = 0x0A8C;
    d.Device_Id = 0x4021;
    d.Role = 1;
    return d;
}

// Devices on the fake wire: each answers an Identify it matches after its delay, and a Signal or a Set to its
// MAC (a Set with Set_Error for each block).
struct TFake_Device {
    TDcp_Device Device;
    uint64_t Delay_Ms = 0;
    uint8_t Set_Error = Dcp_Block_Error::None;
};
inline TAnswer_Script Devices_Answer(std::vector<TFake_Device> devices, std::vector<TMac_Address>* signalled = nullptr)
{
    return [devices, signalled](const std::vector<uint8_t>& sent) {
        std::vector<TTimed_Frame> out;
        const std::optional<TDcp_Frame> request = Decode_Dcp_Frame(sent.data(), sent.size());
        for (const TFake_Device& d : devices) {
            if (Identify_Matches(*request, d.Device))
                out.push_back({d.Delay_Ms, Encode_Dcp_Frame(Identify_Response(*request, d.Device))});
            if (request->Frame_Id == Dcp_Frame_Id::Get_Set && request->Destination == d.Device.Mac) {
                if (signalled) signalled->push_back(d.Device.Mac);
                std::vector<TDcp_Block_Result> results;
                for (const TDcp_Block& b : request->Blocks) results.push_back({b.Kind, d.Set_Error});
                out.push_back({d.Delay_Ms, Encode_Dcp_Frame(request->Find(Dcp_Block::Control_Signal)
                                                                ? Signal_Response(*request, d.Device.Mac)
                                                                : Set_Response(*request, d.Device.Mac, results))});
            }
        }
        return out;
    };
}
