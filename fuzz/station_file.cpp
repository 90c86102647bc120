// The simulator's station.txt reader on any text: what it takes it writes back as the same text, every value it
// takes is one a device may hold, and any name written (whatever its bytes) adds exactly one line.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "Fuzz_Support.h"
#include "RA40210_Simulator/Station_File.h"
#include "dcp/Dcp_Ip_Check.h"
#include "dcp/Dcp_Station_Name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const TResult<TStation_Override> read = Read_Station_File(text)) {
        FUZZ_CHECK(!read->Name || read->Name->empty() || Check_Station_Name(*read->Name));
        FUZZ_CHECK(!read->Ip || Check_Ip_Suite(*read->Ip));
        const TResult<TStation_Override> again = Read_Station_File(Station_File_Text(*read));
        FUZZ_CHECK(again && again->Name == read->Name && again->Ip == read->Ip);
    }
    TStation_Override any;
    any.Name = text;
    const std::string written = Station_File_Text(any);
    FUZZ_CHECK(std::count(written.begin(), written.end(), '\n') == 1 && written.back() == '\n');
    return 0;
}
