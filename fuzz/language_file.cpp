// Language files: any file leaves a full table, and that table written as a language file reads back,
// over the built-in texts, into the same table.
#include "Fuzz_Support.h"
#include "language/ULanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TLang_Strings first;
    Load_Default_Strings(first);
    FUZZ_CHECK(Read_Language_File(Fuzz_File("Language.lng", Fuzz_Bytes(data, size)), first));
    FUZZ_CHECK(first.Count() == Lang_Table_Size);
    TLang_Strings second;
    Load_Default_Strings(second);
    FUZZ_CHECK(Read_Language_File(Fuzz_File("Language_again.lng", Language_File_Text(first)), second));
    FUZZ_CHECK(first == second);
    return 0;
}
