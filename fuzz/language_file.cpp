// Language files: any file leaves a full table, and that table written as a language file reads back,
// over the built-in texts, into the same table; a file the reader refuses (its text holds NUL characters,
// as UTF-16 or UTF-32 without a byte-order mark gives) leaves the table as it was.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "language/ULanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TLang_Strings first;
    Load_Default_Strings(first);
    const std::string file = Fuzz_File("Language.lng", Fuzz_Bytes(data, size));
    if (!Decode_Language_File(file).Text) {
        FUZZ_CHECK(!Read_Language_File(file, first));
        TLang_Strings defaults;
        Load_Default_Strings(defaults);
        FUZZ_CHECK(first == defaults);
        return 0;
    }
    FUZZ_CHECK(Read_Language_File(file, first));
    FUZZ_CHECK(first.Count() == Lang_Table_Size);
    TLang_Strings second;
    Load_Default_Strings(second);
    FUZZ_CHECK(Read_Language_File(Fuzz_File("Language_again.lng", Language_File_Text(first)), second));
    FUZZ_CHECK(first == second);
    return 0;
}
