// What the simulated converter tells a search: its name of station, its address and the build's IDs.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "RA40210_Simulator/Dcp_Identity.h"

#include "dcp/Dcp_Responder.h"
#include "outputs/UBank_Layout.h"

namespace {

TIPv4 Address_At(const std::vector<uint8_t>& image, const TBank_Field& field)
{
    TIPv4 a{};
    for (size_t i = 0; i < a.size() && field.Offset + i < image.size(); ++i) a[i] = image[field.Offset + i];
    return a;
}

}  // namespace

TDcp_Device Identity_Of_Image(const std::vector<uint8_t>& image, const TStation_Settings& settings)
{
    std::string name;
    for (size_t i = 0; i < Bank_Field::Station_Name.Count && Bank_Field::Station_Name.Offset + i < image.size(); ++i) {
        const uint8_t c = image[Bank_Field::Station_Name.Offset + i];
        if (c == 0) break;
        name += static_cast<char>(c);
    }
    TDcp_Ip_Suite ip{Address_At(image, Bank_Field::Profinet_IP), Address_At(image, Bank_Field::Profinet_Mask),
                     Address_At(image, Bank_Field::Profinet_Gateway)};
    settings.Apply(name, ip);
    return Converter_Identity(name, ip);
}
