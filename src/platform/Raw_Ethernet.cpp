// The system's raw Ethernet access: its interfaces and the ports opened on them.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Raw_Ethernet.h"

namespace {

class TSystem_Raw_Ethernet final : public IRaw_Ethernet {
public:
    std::vector<TNet_Interface> List_Interfaces() override { return List_Net_Interfaces(); }
    TRaw_Open Open(const std::string& interface_name, uint16_t ether_type) override
    {
        return Open_Raw_Ethernet(interface_name, ether_type);
    }
};

}  // namespace

std::unique_ptr<IRaw_Ethernet> Create_Raw_Ethernet() { return std::make_unique<TSystem_Raw_Ethernet>(); }
