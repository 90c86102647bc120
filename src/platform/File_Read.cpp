#include "platform/File_Read_Parts.h"

namespace {

TFile_Read Too_Large(const std::string& path, std::uint64_t max_size)
{
    return File_Read_Fault(TFile_Read::Too_Large, path, "larger than " + std::to_string(max_size) + " bytes");
}

}  // namespace

TFile_Read File_Read_Fault(TFile_Read::TFault fault, const std::string& path, const std::string& reason)
{
    TFile_Read r;
    r.Fault = fault;
    r.Message = path + ": " + reason;
    return r;
}

TFile_Read Not_Regular(const std::string& path) { return File_Read_Fault(TFile_Read::Not_Regular, path, "not a regular file"); }

TFile_Read Read_To_End(const std::string& path, std::uint64_t size, std::uint64_t max_size,
                       const std::function<std::int64_t(char* buffer, std::size_t room)>& read,
                       const std::function<TFile_Read()>& failed)
{
    if (size > max_size) return Too_Large(path, max_size);
    TFile_Read r;
    r.Bytes.resize(static_cast<size_t>(size));
    size_t have = 0;
    for (;;) {
        if (have == r.Bytes.size()) {
            if (have > max_size) return Too_Large(path, max_size);
            r.Bytes.resize(have + (have < 4096 ? 4096 : have));
        }
        const std::int64_t got = read(r.Bytes.data() + have, r.Bytes.size() - have);
        if (got < 0) return failed();
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    if (have > max_size) return Too_Large(path, max_size);
    r.Bytes.resize(have);
    return r;
}
