#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Executable_Path.h"
#include "platform/File_Attributes.h"
#include "platform/File_Replace.h"

namespace fs = std::filesystem;

namespace {

bool Write_All(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> Replace_File(const fs::path& target, std::string_view bytes)
{
    const fs::path tmp = Temp_Path_Beside(target);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    bool ok = Write_All(fd, bytes) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) == 0) return std::nullopt;
    if (ok) err = errno;
    ::unlink(tmp.c_str());
    return std::strerror(err ? err : EIO);
}

bool Is_Hidden_Entry(const fs::directory_entry& entry)
{
    const std::string name = entry.path().filename().string();
    return !name.empty() && name[0] == '.';
}

bool Is_Plain_Writable_File(const fs::directory_entry& entry)
{
    std::error_code ec;
    const fs::file_status st = entry.symlink_status(ec);
    if (ec || !fs::is_regular_file(st)) return false;
    return (st.permissions() & fs::perms::owner_write) != fs::perms::none;
}

fs::path Executable_Path()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

bool Has_Extension(std::string_view name, std::string_view ext) { return name.ends_with(ext); }
