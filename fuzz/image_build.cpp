// bank.bin from any ParGen.xml and access file: the image has its fixed size, a checksum that adds up,
// a sentence table that holds what the layout gives and zeros after it, and a station name that ends in zero.
#include "Fuzz_Support.h"
#include "Layout_Check.h"
#include "Project_Files.h"
#include "outputs/USaveBincc.h"

namespace {
uint32_t Le(const std::vector<uint8_t>& b, size_t at, size_t width)
{
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TWorkspace ws = Fuzz_Project(Fuzz_Bytes(data, size));
    const TBank_Build bank = Build_Bank_Image(ws);
    if (bank.Load.status == TXml_Load::Error) {
        FUZZ_CHECK(bank.Bytes.empty());
        return 0;
    }
    const std::vector<uint8_t>& b = bank.Bytes;
    FUZZ_CHECK(b.size() == Bank_File_Size);
    uint32_t sum = 0;
    for (size_t i = 0; i < 0x7FC; ++i) sum += b[i];
    FUZZ_CHECK(Le(b, 0x7FC, 4) == sum);
    FUZZ_CHECK(b[0x050 + 15] == 0);
    FUZZ_CHECK(Le(b, 0x267, 1) <= 7);

    const TProject_Layout project = Read_Project_Layout(ws);
    FUZZ_CHECK(!project.Error);
    Check_Layout(project.Access.Rows, project.Layout);
    const size_t count = Le(b, 0x25C, 4);
    FUZZ_CHECK(count == project.Layout.Entries.size());
    for (size_t k = 0; k < Bank_Table_Entries; ++k) {
        const size_t at = Bank_Image_Size + k * Bank_Entry_Size;
        if (k < count) {
            const TLayout_Entry& e = project.Layout.Entries[k];
            FUZZ_CHECK(Le(b, at, 2) == uint32_t(e.Sentence_Number));
            FUZZ_CHECK(Le(b, at + 2, 2) == uint32_t(e.Byte_Position));
            FUZZ_CHECK(Le(b, at + 4, 1) == uint32_t(e.Channel_Code));
        } else {
            for (size_t i = 0; i < Bank_Entry_Size; ++i) FUZZ_CHECK(b[at + i] == 0);
        }
    }
    return 0;
}
