#pragma once
#include "dcp/Dcp_Device.h"
#include "support/Fake_Network.h"

inline const TMac_Address Our_Mac{0x02, 0, 0, 0, 0, 0x01};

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

// Devices on the fake wire: each answers an Identify it matches after its delay, and a Signal to its MAC.
struct TFake_Device {
    TDcp_Device Device;
    uint64_t Delay_Ms = 0;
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
                out.push_back({d.Delay_Ms, Encode_Dcp_Frame(Signal_Response(*request, d.Device.Mac))});
            }
        }
        return out;
    };
}
