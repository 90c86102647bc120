// ParGen.xml: the record read from any file is saved and loaded again unchanged, unless the writer refuses a
// text that XML cannot hold, which the checks refuse first.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "comm/UParGen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TComm_Settings first;
    if (Load_ParGen(Fuzz_File("ParGen.xml", Fuzz_Bytes(data, size)), first).status != TXml_Load::Ok) return 0;
    const bool passes_checks = Controllo_Dati(first).Ok;
    const std::string again = Fuzz_Path("ParGen_again.xml");
    if (const TXml_Written written = Save_ParGen(first, again); !written) {
        const TParGen_Element* e = Find_ParGen_Element(written.error().Element);
        FUZZ_CHECK(e && !Xml_Can_Hold(Element_Text(first, *e)));
        FUZZ_CHECK(!passes_checks);  // the window and ro40210 refuse it before saving
        return 0;
    }
    TComm_Settings second;
    FUZZ_CHECK(Load_ParGen(again, second).status == TXml_Load::Ok);
    FUZZ_CHECK(first == second);
    return 0;
}
