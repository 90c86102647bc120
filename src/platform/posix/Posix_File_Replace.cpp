// Files and folders put in place whole on POSIX systems: locked temporaries, renames, stale clearing.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/File_Replace.h"
#include "platform/Folder_Entries.h"
#include "platform/Temporary_Name.h"

namespace fs = std::filesystem;

namespace {

fs::path To_Fs(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

TFailure<> System_Failure(const std::string& path, int err) { return Failure(path + ": " + std::strerror(err ? err : EIO)); }

// An open descriptor, closed (and its lock released) when it goes.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    TFd(TFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// True while the temporary's name still leads to what fd holds: a sweep that took it before it was locked
// has removed the name.
bool Still_Named(int fd, const std::string& name)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// A temporary beside path, made by make (a file or a folder of that name) and locked. A sweep may take
// a fresh one in the moment before the lock holds; then another is made. Sets tmp; fd -1 and errno on failure.
template <typename Make>
TFd Locked_Temporary(const std::string& path, std::string& tmp, Make make)
{
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        tmp = Temporary_Beside(path, static_cast<unsigned long>(::getpid()));
        TFd fd(make(tmp));
        if (!fd.ok()) {
            err = errno;
            continue;
        }
        while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {}
        if (Still_Named(fd.get(), tmp)) return fd;
    }
    errno = err;
    return TFd(-1);
}

// The new file takes the owner of the one it replaces where this writer may give it away (root may; others
// at most their own groups), then its permission bits, which a change of owner could have cleared.
bool Keep_Owner_And_Mode(int fd, const struct stat& old)
{
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        [[maybe_unused]] const bool given =
            ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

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

// The rename is on disk too once the folder is synced.
void Sync_Folder(const std::string& folder)
{
    TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.ok()) ::fsync(dir.get());
}

// Renames from to to, failing when to exists (a plain rename would replace an empty folder).
int Rename_No_Replace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The file a write to path replaces: where path is a symbolic link, the file it leads to (followed to its
// end), so that the link stays a link.
std::string Written_File(const std::string& path)
{
    std::string file = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
        char target[4096];
        const ssize_t n = ::readlink(file.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<size_t>(n) == sizeof target) return file;
        const std::string to(target, static_cast<size_t>(n));
        file = to[0] == '/' ? to : Folder_Of(file) + "/" + to;
    }
    return file;
}

// What killed writers left in the folder being written: temporaries of ours whose writer no longer runs and
// that nobody holds. A folder a user picks for an output is swept only so; nothing else in it is touched.
void Remove_Dead_Writers_Temporaries(const std::string& folder)
{
    For_Each_Entry(To_Fs(folder), [](const fs::directory_entry& e) {
        const std::u8string name = e.path().filename().u8string();
        const std::optional<unsigned long> writer = Temporary_Writer(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
        std::error_code ignore;
        if (!writer || Process_Alive(*writer) || e.symlink_status(ignore).type() != fs::file_type::regular) return;
        const std::u8string full = e.path().u8string();
        const std::string path(full.begin(), full.end());
        TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (fd.ok() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    });
}

}  // namespace

bool Process_Alive(unsigned long process_id)
{
    return ::kill(static_cast<pid_t>(process_id), 0) == 0 || errno == EPERM;
}

TResult<> Replace_File(const std::string& path, std::string_view bytes)
{
    const std::string file = Written_File(path);
    Remove_Dead_Writers_Temporaries(Folder_Of(file));
    std::string tmp;
    TFd fd = Locked_Temporary(file, tmp, [](const std::string& name) {
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (!fd.ok()) return System_Failure(path, errno);
    struct stat old;
    bool ok = ::stat(file.c_str(), &old) != 0 || Keep_Owner_And_Mode(fd.get(), old);
    ok = ok && Write_All(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
    const int err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        return System_Failure(path, err);
    }
    Sync_Folder(Folder_Of(file));
    return {};
}

TResult<TFolder_Creation> Create_Folder_With(const std::string& path, const std::vector<std::string>& subfolders,
                                             const std::function<bool(const std::string& built)>& ready)
{
    std::string tmp;
    TFd lock = Locked_Temporary(path, tmp, [](const std::string& name) {
        if (::mkdir(name.c_str(), 0777) != 0) return -1;
        const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) errno = EEXIST;  // a sweep took it already: another name
        return fd;
    });
    if (!lock.ok()) return System_Failure(path, errno);
    int err = 0;
    for (const std::string& sub : subfolders)
        if (err == 0 && ::mkdir((tmp + "/" + sub).c_str(), 0777) != 0) err = errno;
    const bool go = err == 0 && (!ready || ready(tmp));
    if (go) err = Rename_No_Replace(tmp, path);
    if (!go || err != 0) {
        std::error_code ignore;
        fs::remove_all(To_Fs(tmp), ignore);
        if (err != 0) return System_Failure(path, err);
        return TFolder_Creation::Cancelled;
    }
    Sync_Folder(Folder_Of(path));
    return TFolder_Creation::Made;
}

void Remove_Stale_Temporaries(const std::string& folder, const std::string& builder_mark)
{
    For_Each_Entry(To_Fs(folder), [&](const fs::directory_entry& e) {
        const std::u8string name = e.path().filename().u8string();
        if (!Is_Temporary_Name(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()))) return;
        const std::u8string full = e.path().u8string();
        const std::string path(full.begin(), full.end());
        TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!fd.ok() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
        // A folder goes only with its empty subfolders and the temporaries its killed writers left: nothing a
        // user put there is ever removed.
        std::error_code ignore;
        if (!builder_mark.empty() && fs::is_directory(e.path() / To_Fs(builder_mark), ignore)) {
            fs::remove_all(e.path(), ignore);
            return;
        }
        if (e.is_directory(ignore)) Remove_Stale_Temporaries(path);
        if (e.is_directory(ignore))
            For_Each_Entry(e.path(), [&](const fs::directory_entry& sub) {
                if (sub.is_directory(ignore)) fs::remove(sub.path(), ignore);
            });
        fs::remove(e.path(), ignore);
    });
}
