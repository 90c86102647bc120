// File and folder helpers: UTF-8 paths, joining, existence, creation and reading of files.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "common/UComon_Files.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "platform/Executable_Path.h"
#include "platform/File_Replace.h"
#include "platform/Path_Text.h"

namespace fs = std::filesystem;

// Wraps std::filesystem and the platform helpers behind UTF-8 path strings. Paths are converted on
// the way in, and the filesystem queries take an error_code, so a failed query comes back as a
// return value instead of a filesystem exception. Reading and replacing files is passed on to the
// platform layer.
fs::path To_Path(const std::string& utf8) { return Path_Of_Utf8(utf8); }

std::string From_Path(const fs::path& path) { return Utf8_Of_Path(path); }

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

bool Path_Missing(const std::string& path)
{
    std::error_code ec;
    // The type is tested rather than ec, because a refused lookup sets ec too but gives a type
    // other than not_found.
    return fs::status(To_Path(path), ec).type() == fs::file_type::not_found;
}

bool Create_Dir(const std::string& path)
{
    std::error_code ec;
    // A folder that already exists also gives false, since create_directory then reports that it
    // created nothing.
    return fs::create_directory(To_Path(path), ec) && !ec;
}

bool Remove_Empty_Dir(const std::string& path)
{
    std::error_code ec;
    // fs::remove would delete a plain file as well, hence the folder test first; it refuses a
    // folder that still has entries.
    return Dir_Exists(path) && fs::remove(To_Path(path), ec) && !ec;
}

void Remove_Tree(const std::string& path)
{
    std::error_code ignore;
    fs::remove_all(To_Path(path), ignore);
}

bool Force_Dirs(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(To_Path(path), ec);
    // The outcome is judged by the folder being there, so one that existed before counts as
    // success.
    return Dir_Exists(path);
}

TResult<> Make_Usable_Dir(const std::string& path)
{
    const fs::path dir = To_Path(path);
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Only a folder the user may search gives its own "." entry.
    if (!ec) (void)fs::status(dir / ".", ec);
    if (!ec) return {};
    return Failure(ec.message());
}

std::string Executable_Dir()
{
    fs::path exe = Executable_Path();
    std::error_code ec;
    // The "x" stands in for a file name that parent_path strips again, which leaves the current
    // folder.
    if (exe.empty()) exe = fs::current_path(ec) / "x";
    return From_Path(exe.parent_path());
}

TFile_Read Read_File(const std::string& path, std::uint64_t max_size) { return Read_Regular_File(path, max_size); }

std::optional<std::string> Read_File(const std::string& path)
{
    TFile_Read read = Read_Regular_File(path, UINT64_MAX);
    if (read.Fault != TFile_Read::None) return std::nullopt;
    return std::move(read.Bytes);
}

TResult<> Write_File_Atomic(const std::string& path, std::string_view bytes) { return Replace_File(path, bytes); }
