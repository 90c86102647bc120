// The objects map from any ParGen.xml and access file: written unless a file is malformed, with the
// header and one CR LF line per field of each stored sentence, each naming bytes inside the layout.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "Project_Files.h"
#include "nmea/UNMEA_0183_Catalogue.h"
#include "nmea/UNMEA_0183_Layout.h"
#include "nmea/UNMEA_0183_Objects_Map.h"

namespace {
bool Has_Line_Break(const TAccess_Row& r)
{
    for (const std::string* v : {&r.Sentence, &r.Serial_Channel, &r.Mnemonic})
        if (v->find_first_of("\r\n") != std::string::npos) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TWorkspace ws = Fuzz_Project(Fuzz_Bytes(data, size));
    const std::string map_path = Fuzz_Path("Objects_Map.csv");
    std::error_code ignore;
    std::filesystem::remove(To_Path(map_path), ignore);
    const TProject_Layout project = Read_Project_Layout(ws);
    const TResult<> created = Create_Objects_Map(ws, map_path);
    FUZZ_CHECK(!created == project.Error.has_value());
    FUZZ_CHECK(File_Exists(map_path) == created.ok());
    if (!created) return 0;

    size_t fields = 0;
    for (const TLayout_Entry& e : project.Layout.Entries) {
        // A line break inside a value splits its line; the count below holds for the others.
        if (Has_Line_Break(project.Access.Rows[e.Row])) return 0;
        fields += NMEA0183_Map()[e.Sentence_Number - 1].Fields.size();
    }
    const std::string map = Read_File(map_path).value_or("");
    size_t lines = 0, from = 0;
    for (size_t at; (at = map.find("\r\n", from)) != std::string::npos; from = at + 2) {
        if (lines++ == 0) continue;
        const int first_byte = std::atoi(map.c_str() + from);
        FUZZ_CHECK(first_byte >= 0 && first_byte < project.Layout.Total_Bytes);
    }
    FUZZ_CHECK(from == map.size());
    FUZZ_CHECK(lines == 1 + fields);
    return 0;
}
