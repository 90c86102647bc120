// The commissioning plan's CSV on any bytes: every row and fault names a line of the file, and the rows read
// are written and read again unchanged; the check of any rows ends with a target or a fault for each.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <algorithm>

#include "Fuzz_Support.h"
#include "device/Plan_Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TLang_Strings texts = [] {
        TLang_Strings t;
        Load_Default_Strings(t);
        return t;
    }();
    const std::string_view bytes = Fuzz_Bytes(data, size);
    const TPlan_Read first = Parse_Plan(texts, bytes);
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (const TPlan_Fault& f : first.Faults) FUZZ_CHECK(f.Line >= 0 && f.Line <= lines);
    int previous = 0;
    for (const TPlan_Row& r : first.Rows) {
        FUZZ_CHECK(r.Line > previous && r.Line <= lines);
        previous = r.Line;
    }
    const TPlan_Read second = Parse_Plan(texts, Plan_Csv(first.Rows));
    FUZZ_CHECK(second.Faults.empty());
    FUZZ_CHECK(second.Rows.size() == first.Rows.size());
    for (size_t i = 0; i < first.Rows.size(); ++i) {
        TPlan_Row again = second.Rows[i];
        again.Line = first.Rows[i].Line;
        FUZZ_CHECK(again == first.Rows[i]);
    }
    // No configuration exists here: each row is either refused or, never, a target.
    TWorkspace ws;
    ws.Projects_Dir = Fuzz_Path("PROJECTS");
    const TPlan_Check check = Check_Plan(ws, texts, first.Rows);
    FUZZ_CHECK(check.Targets.empty());
    FUZZ_CHECK(first.Rows.empty() || !check.Faults.empty());
    return 0;
}
