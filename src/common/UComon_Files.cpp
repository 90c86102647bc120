#include "common/UComon_Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

fs::path To_Path(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string From_Path(const fs::path& path)
{
    std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

std::string Join_Path(std::string_view folder, std::string_view name)
{
    std::string r(folder);
    r += Path_Sep;
    r += name;
    return r;
}

bool File_Exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(To_Path(path), ec);
}

bool Dir_Exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(To_Path(path), ec);
}

bool Create_Dir(const std::string& path)
{
    std::error_code ec;
    return fs::create_directory(To_Path(path), ec) && !ec;
}

bool Force_Dirs(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(To_Path(path), ec);
    return Dir_Exists(path);
}

std::string Executable_Dir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::current_path(ec) / "x";
    return From_Path(exe.parent_path());
}

std::optional<std::string> Read_File(const std::string& path)
{
    std::ifstream in(To_Path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

static std::string Temp_Name_Beside(const fs::path& target)
{
    static std::mt19937_64 rng{std::random_device{}()};
    std::string name = "." + From_Path(target.filename()) + ".tmp" + std::to_string(rng() % 1000000000ULL);
    return From_Path(target.parent_path() / To_Path(name));
}

std::optional<std::string> Write_File_Atomic(const std::string& path, std::string_view bytes)
{
    const fs::path target = To_Path(path);
    const std::string tmp = Temp_Name_Beside(target);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return path + ": " + std::strerror(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = ok ? 0 : errno;
    ok = std::fflush(f) == 0 && ok;
#ifndef _WIN32
    ok = ok && ::fsync(fileno(f)) == 0;
#endif
    if (!ok && err == 0) err = errno;
    if (std::fclose(f) != 0 && ok) { ok = false; err = errno; }
    if (ok) {
        std::error_code ec;
        fs::rename(To_Path(tmp), target, ec);
        if (!ec) return std::nullopt;
        std::error_code ignore;
        fs::remove(To_Path(tmp), ignore);
        return path + ": " + ec.message();
    }
    std::error_code ignore;
    fs::remove(To_Path(tmp), ignore);
    return path + ": " + std::strerror(err ? err : EIO);
}
