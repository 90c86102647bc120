// What a read job keeps of the configuration region it read: a sound image, written whole.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Read_To_File.h"

#include "common/UComon_Files.h"
#include "outputs/UBank_Inspect.h"
#include "outputs/USaveBincc.h"

const size_t Read_Limit = Bank_File_Size;

TResult<> Keep_Read_Image(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (TResult<> sound = Check_Bank_Image(bytes); !sound) return Failure("what the device sent is no sound image: " + sound.error());
    if (TResult<> written = Write_File_Atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())); !written)
        return Failure(path + " cannot be written: " + written.error());
    return {};
}
