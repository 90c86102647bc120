// NMEA_0183_Set_Access.xml: the rows read from any file are saved and read again unchanged, unless the
// writer refuses a value that XML cannot hold; the layout the device takes stays within its table.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "Layout_Check.h"
#include "nmea/UNMEA_0183_Set_Access_File.h"

namespace {
bool Same_Values(const TAccess_Row& a, const TAccess_Row& b)
{
    return a.Enable == b.Enable && a.Sentence == b.Sentence && a.Index == b.Index &&
           a.Serial_Channel == b.Serial_Channel && a.Mnemonic == b.Mnemonic;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TAccess_File first = Read_Access_File(Fuzz_File("NMEA_0183_Set_Access.xml", Fuzz_Bytes(data, size)));
    if (first.Load.status != TXml_Load::Ok) return 0;
    Check_Layout(first.Rows, Compute_Sentence_Layout(first.Rows, Port_RS232 | Port_RS485_1 | Port_RS485_2));
    const std::string again = Fuzz_Path("Access_again.xml");
    if (const TXml_Written written = Save_Access_File(first.Rows, again); !written) {
        FUZZ_CHECK(written.error().Element == "row");
        return 0;
    }
    const TAccess_File second = Read_Access_File(again);
    FUZZ_CHECK(second.Load.status == TXml_Load::Ok);
    FUZZ_CHECK(second.Rows.size() == first.Rows.size());
    for (size_t i = 0; i < first.Rows.size(); ++i) {
        FUZZ_CHECK(second.Rows[i].Has_Enable);
        FUZZ_CHECK(Same_Values(first.Rows[i], second.Rows[i]));
    }
    return 0;
}
