// Ethernet_Update.xml as the update tool reads it: any text is either refused with a reason or read into a
// job the tool can carry out (one or two operations, the firmware first, ports and addresses it can use; a
// read job reads the configuration alone, into a file it names);
// nesting of any depth is walked without recursion.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Update_Job.h"
#include "Fuzz_Support.h"
#include "platform/Udp_Socket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TUpdate_Job_File job;
    const TResult<> parsed = Parse_Update_Job(Fuzz_Bytes(data, size), job);
    if (!parsed) {
        FUZZ_CHECK(!parsed.error().empty());
        return 0;
    }
    FUZZ_CHECK(Parse_IPv4_Address(job.Target).has_value());
    FUZZ_CHECK(job.Application_Port != 0 && job.Boot_Port != 0 && job.Boot_Port_Sec != 0);
    FUZZ_CHECK(job.Protection.size() == 5);
    FUZZ_CHECK(job.Operations.size() == 1 || job.Operations.size() == 2);
    if (job.Operations.size() == 2) {
        FUZZ_CHECK(job.Operations[0].Kind == TOperation_Kind::Firmware);
        FUZZ_CHECK(job.Operations[1].Kind == TOperation_Kind::Configuration);
    }
    for (const TJob_Operation& op : job.Operations) {
        FUZZ_CHECK(Parse_IPv4_Address(op.Target).has_value());
        FUZZ_CHECK(op.Port != 0 && op.Port_Sec != 0);
        FUZZ_CHECK(op.Css_Command <= 255);
        FUZZ_CHECK(op.Bytes.empty());
        if (!op.Read_To.empty()) FUZZ_CHECK(job.Operations.size() == 1 && op.Kind == TOperation_Kind::Configuration);
    }
    return 0;
}
