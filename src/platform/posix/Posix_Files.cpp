// Hidden entries, writable files, extensions and the executable's path on POSIX systems.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Executable_Path.h"
#include "platform/File_Attributes.h"

namespace fs = std::filesystem;

bool Is_Hidden_Entry(const fs::directory_entry& entry)
{
    const std::string name = entry.path().filename().string();
    return !name.empty() && name[0] == '.';
}

bool Is_Plain_Writable_File(const fs::directory_entry& entry)
{
    std::error_code ec;
    const fs::file_status st = entry.symlink_status(ec);
    if (ec || st.type() != fs::file_type::regular) return false;
    return (st.permissions() & fs::perms::owner_write) != fs::perms::none;
}

fs::path Executable_Path()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

bool Has_Extension(std::string_view name, std::string_view ext) { return name.ends_with(ext); }
