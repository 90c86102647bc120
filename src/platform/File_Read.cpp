// Reading a file whole: the faults, and the read to its end that never takes more than the limit.
// SPDX-License-Identifier: LicenseRef-RO40210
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
        if (have > max_size) return Too_Large(path, max_size);
        // Once the size it had is read, a small probe tells its end, or that it grew meanwhile.
        char probe[4096];
        const bool probing = have == r.Bytes.size();
        const std::int64_t got = probing ? read(probe, sizeof probe) : read(r.Bytes.data() + have, r.Bytes.size() - have);
        if (got < 0) return failed();
        if (got == 0) break;
        if (probing) r.Bytes.append(probe, static_cast<size_t>(got));
        have += static_cast<size_t>(got);
    }
    r.Bytes.resize(have);
    return r;
}
