// The catalogue command: lists the NMEA 0183 sentences and their fields, one field a line.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <iostream>

#include "cli/Cli_Command.h"
#include "nmea/UNMEA_0183_Catalogue.h"

// One line per field in sentence-number and data order; an unsupported sentence gets one line with no field.
static int Run_Catalogue(TCli_Context& context)
{
    if (!context.Args.empty()) return Cli_Usage_Error("catalogue: unexpected argument '" + context.Args[0] + "'");
    std::cout << "No;Sentence;Size;Supported;Field;Dimension\n";
    for (int n = 1; n <= NMEA0183_Sentence_Count; ++n) {
        const TNMEA0183_Sentence& s = NMEA0183_Sentences()[n - 1];
        const std::string lead = std::to_string(n) + ";" + s.Sentence + ";" + std::to_string(s.Size) + ";" +
                                 (s.Supported ? "1" : "0") + ";";
        const std::vector<TFieldSentence>& fields = NMEA0183_Map()[n - 1].Fields;
        if (fields.empty()) std::cout << lead << ";0\n";
        for (const TFieldSentence& f : fields) std::cout << lead << f.Field << ";" << f.Dimension << "\n";
    }
    return Cli_Printed("catalogue");
}

static const TCli_Registrar Register_Catalogue({
    "catalogue",
    "",
    "print the NMEA 0183 sentences and their fields as UTF-8 CSV (Supported: 1 offered, 0 not)",
    Run_Catalogue,
    false,
    true,
});
