// Tessel.xml: what the reader takes from any file is written back and read again unchanged, unless the
// writer refuses a value that XML cannot hold.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "app/UTesseleFirmWare_Settings.h"

namespace {
bool Same_Stored(const TWorkspace& a, const TWorkspace& b)
{
    return a.Project_Name == b.Project_Name && a.Last_IP_Address == b.Last_IP_Address && a.Language == b.Language &&
           a.Enable_Internet == b.Enable_Internet && a.Enable_Update == b.Enable_Update &&
           a.Enable_Jump_Field_Tables == b.Enable_Jump_Field_Tables && a.Double_Click_Auto_Size == b.Double_Click_Auto_Size;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TWorkspace first;
    if (Read_Setting_File(Fuzz_File("Tessel.xml", Fuzz_Bytes(data, size)), first).status != TXml_Load::Ok) return 0;
    const std::string again = Fuzz_Path("Tessel_again.xml");
    if (const TXml_Written written = Write_Setting_File(again, first); !written) {
        FUZZ_CHECK(!written.error().Element.empty());
        FUZZ_CHECK(!Xml_Can_Hold(first.Project_Name) || !Xml_Can_Hold(first.Last_IP_Address) || !Xml_Can_Hold(first.Language));
        return 0;
    }
    TWorkspace second;
    FUZZ_CHECK(Read_Setting_File(again, second).status == TXml_Load::Ok);
    FUZZ_CHECK(Same_Stored(first, second));
    return 0;
}
