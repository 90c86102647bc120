#include "Ethernet_Update/Read_To_File.h"

#include "common/UComon_Files.h"
#include "outputs/UBank_Inspect.h"
#include "outputs/USaveBincc.h"

const size_t Read_Limit = Bank_File_Size;

std::optional<std::string> Keep_Read_Image(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (std::optional<std::string> fault = Bank_Image_Fault(bytes)) return "what the device sent is no sound image: " + *fault;
    if (std::optional<std::string> failed = Write_File_Atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return path + " cannot be written: " + *failed;
    return std::nullopt;
}
