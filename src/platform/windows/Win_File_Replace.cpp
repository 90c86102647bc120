// Files and folders put in place whole on Windows: held temporaries, renames, stale clearing.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/File_Replace.h"
#include "platform/Folder_Entries.h"
#include "platform/Path_Text.h"
#include "platform/Temporary_Name.h"

namespace fs = std::filesystem;

// A live writer holds its temporary open without letting others open it, from its creation to its rename,
// which goes through the same handle: the removal of debris fails on it all the while.

namespace {

TFailure<> System_Failure(const std::string& path, DWORD error) { return Failure(path + ": " + System_Message(error)); }

constexpr int Name_Attempts = 100;

// A fresh temporary beside path, made by make (INVALID_HANDLE_VALUE on failure, the reason in GetLastError);
// a name that is taken already, or that a sweep took in the moment before it was held, gives way to another.
template <typename Make>
HANDLE Held_Temporary(const std::string& path, fs::path& tmp, Make make)
{
    for (int attempt = 0; attempt < Name_Attempts; ++attempt) {
        tmp = Path_Of_Utf8(Temporary_Beside(path, ::GetCurrentProcessId()));
        const HANDLE h = make(tmp);
        if (h != INVALID_HANDLE_VALUE) return h;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_NOT_FOUND) break;
    }
    return INVALID_HANDLE_VALUE;
}

// Moves what the handle holds to target (replacing a file there when replace), keeping the handle open.
bool Rename_Held(HANDLE held, const fs::path& target, bool replace)
{
    std::error_code ec;
    const std::wstring name = fs::absolute(target, ec).wstring();
    if (ec) return false;
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + (name.size() + 1) * sizeof(wchar_t), 0);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, name.data(), info->FileNameLength);
    return ::SetFileInformationByHandle(held, FileRenameInfo, info, static_cast<DWORD>(buffer.size()));
}

bool Write_All(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool Set_Attributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO basic{};  // times of zero stay as they are
    basic.FileAttributes = attributes;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

void Delete_On_Close(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition{TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// The attributes of the file replaced that the new one takes over.
constexpr DWORD Kept_Attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool Process_Alive(unsigned long process_id)
{
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process_id));
    // Only a process that is gone has no handle for anyone; one that may not be opened is there.
    if (!process) return ::GetLastError() != ERROR_INVALID_PARAMETER;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

namespace {

// What killed writers left in the folder being written: temporaries of ours whose writer no longer runs. A
// live writer holds its temporary without delete sharing. A folder a user picks for an output is swept only
// so; nothing else in it is touched.
void Remove_Dead_Writers_Temporaries(const fs::path& folder)
{
    For_Each_Entry(folder, [](const fs::directory_entry& e) {
        const std::optional<unsigned long> writer = Temporary_Writer(Utf8_Of_Path(e.path().filename()));
        std::error_code ignore;
        if (!writer || Process_Alive(*writer) || e.symlink_status(ignore).type() != fs::file_type::regular) return;
        ::DeleteFileW(e.path().c_str());
    });
}

}  // namespace

void Remove_Stale_Temporaries(const std::string& folder, const std::string& builder_mark)
{
    For_Each_Entry(Path_Of_Utf8(folder), [&](const fs::directory_entry& e) {
        if (!Is_Temporary_Name(Utf8_Of_Path(e.path().filename()))) return;
        std::error_code ignore;
        if (!e.is_directory(ignore)) {
            ::DeleteFileW(e.path().c_str());
            return;
        }
        // A folder goes only with its empty subfolders and the temporaries its killed writers left: nothing a
        // user put there is ever removed, unless its builder marked it as its own. A live builder holds its
        // folder open without delete sharing, so the folder itself cannot be moved aside then.
        if (!builder_mark.empty() && fs::is_directory(e.path() / Path_Of_Utf8(builder_mark), ignore)) {
            const fs::path aside = Path_Of_Utf8(Temporary_Beside(Utf8_Of_Path(e.path()), ::GetCurrentProcessId()));
            if (::MoveFileExW(e.path().c_str(), aside.c_str(), 0)) fs::remove_all(aside, ignore);
            return;
        }
        Remove_Stale_Temporaries(Utf8_Of_Path(e.path()));
        For_Each_Entry(e.path(), [&](const fs::directory_entry& sub) {
            if (sub.is_directory(ignore)) ::RemoveDirectoryW(sub.path().c_str());
        });
        ::RemoveDirectoryW(e.path().c_str());
    });
}

TResult<> Replace_File(const std::string& path, std::string_view bytes)
{
    const fs::path target = Path_Of_Utf8(path);
    Remove_Dead_Writers_Temporaries(Path_Of_Utf8(Folder_Of(path)));
    // Windows refuses to move over a read-only file; asked first, so no emulation of it differs.
    const DWORD old = ::GetFileAttributesW(target.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY)) return System_Failure(path, ERROR_ACCESS_DENIED);
    fs::path tmp;
    const TWin_Handle file(Held_Temporary(path, tmp, [](const fs::path& name) {
        return ::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    }));
    if (!file) return System_Failure(path, ::GetLastError());
    bool ok = Write_All(file.Get(), bytes) && ::FlushFileBuffers(file.Get());
    if (ok && old != INVALID_FILE_ATTRIBUTES && (old & Kept_Attributes) != 0) ok = Set_Attributes(file.Get(), old & Kept_Attributes);
    ok = ok && Rename_Held(file.Get(), target, true);
    if (ok) return {};
    const DWORD error = ::GetLastError();
    Delete_On_Close(file.Get());
    return System_Failure(path, error);
}

TResult<TFolder_Creation> Create_Folder_With(const std::string& path, const std::vector<std::string>& subfolders,
                                             const std::function<bool(const std::string& built)>& ready)
{
    const fs::path target = Path_Of_Utf8(path);
    fs::path tmp;
    DWORD error = 0;
    bool go = false;
    {
        const TWin_Handle hold(Held_Temporary(path, tmp, [](const fs::path& name) {
            if (!::CreateDirectoryW(name.c_str(), nullptr)) return INVALID_HANDLE_VALUE;
            return ::CreateFileW(name.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        }));
        if (!hold) return System_Failure(path, ::GetLastError());
        for (const std::string& sub : subfolders)
            if (error == 0 && !::CreateDirectoryW((tmp / Path_Of_Utf8(sub)).c_str(), nullptr)) error = ::GetLastError();
        go = error == 0 && (!ready || ready(Utf8_Of_Path(tmp)));
        // Without replacing, the move fails when anything holds the name already.
        if (go && !Rename_Held(hold.Get(), target, false)) error = ::GetLastError();
    }
    if (!go || error != 0) {
        std::error_code ignore;
        fs::remove_all(tmp, ignore);
        if (error != 0) return System_Failure(path, error);
        return TFolder_Creation::Cancelled;
    }
    return TFolder_Creation::Made;
}
