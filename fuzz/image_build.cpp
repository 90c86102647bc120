// bank.bin from any ParGen.xml and access file: the image has its fixed size, a checksum that adds up,
// a sentence table that holds what the layout gives and zeros after it, and a station name that ends in zero.
// Imported back into project files, it builds the same bytes again, unless it holds what the settings
// cannot: a baud rate outside their list, a name character whose low byte is zero or that XML cannot hold.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Fuzz_Support.h"
#include "Layout_Check.h"
#include "Project_Files.h"
#include "common/UComon_Encoding.h"
#include "common/UComon_Xml.h"
#include "outputs/UBank_Import.h"
#include "outputs/USaveBincc.h"

namespace {
uint32_t Le(const std::vector<uint8_t>& b, size_t at, size_t width)
{
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    return v;
}

bool Settings_Can_Hold(const TBank_Contents& c, const std::vector<uint8_t>& b)
{
    for (size_t p = 0; p < Bank_Port_Count; ++p)
        if ((c.Enabled_Ports & (1u << p)) && Baud_Items[static_cast<size_t>(Baud_to_Index(std::to_string(c.Ports[p].Baud)))] != std::to_string(c.Ports[p].Baud))
            return false;
    if (!Xml_Can_Hold(c.Station_Name)) return false;
    const size_t end = Utf8_To_Utf16(c.Station_Name).size();  // one character per byte, up to the first zero
    for (size_t i = end; i < 16; ++i)
        if (b[0x050 + i] != 0) return false;
    return true;
}

void Check_Round_Trip(const std::vector<uint8_t>& b)
{
    const TBank_Contents c = Decode_Bank_Image(b);
    if (!Settings_Can_Hold(c, b)) return;
    TWorkspace again;
    again.Project_Dir = Join_Path(Fuzz_Dir(), "again");
    Force_Dirs(again.Project_Dir);
    Set_Files(again);
    FUZZ_CHECK(Write_Imported_Files(again, Import_Bank_Image(c)));
    const TBank_Build rebuilt = Build_Bank_Image(again);
    FUZZ_CHECK(rebuilt.Bytes == b);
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
    Check_Round_Trip(b);
    return 0;
}
