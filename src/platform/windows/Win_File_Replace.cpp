#include "platform/windows/Win_Text.h"

#include <filesystem>

#include "platform/File_Replace.h"
#include "platform/Folder_Entries.h"
#include "platform/Path_Text.h"
#include "platform/Temporary_Name.h"

namespace fs = std::filesystem;

// A live writer holds its temporary open without letting others delete it, so the removal of debris
// fails on it; its handle is closed just before the move into place, which the handle would refuse.

namespace {

std::string Failure(const std::string& path, DWORD error) { return path + ": " + System_Message(error); }

void Remove_Stale_Temporaries(const std::string& folder)
{
    For_Each_Entry(Path_Of_Utf8(folder), [](const fs::directory_entry& e) {
        if (!Is_Temporary_Name(Utf8_Of_Path(e.path().filename()))) return;
        std::error_code ignore;
        if (!e.is_directory(ignore)) {
            ::DeleteFileW(e.path().c_str());
            return;
        }
        // A folder goes only with its empty subfolders: nothing a user put there is ever removed.
        For_Each_Entry(e.path(), [&](const fs::directory_entry& sub) {
            if (sub.is_directory(ignore)) ::RemoveDirectoryW(sub.path().c_str());
        });
        ::RemoveDirectoryW(e.path().c_str());
    });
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

// The attributes of the file replaced that the new one takes over.
constexpr DWORD Kept_Attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

std::optional<std::string> Replace_File(const std::string& path, std::string_view bytes)
{
    Remove_Stale_Temporaries(Folder_Of(path));
    const fs::path target = Path_Of_Utf8(path);
    const fs::path tmp = Path_Of_Utf8(Temporary_Beside(path));
    // Windows refuses to move over a read-only file; asked first, so no emulation of it differs.
    const DWORD old = ::GetFileAttributesW(target.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY)) return Failure(path, ERROR_ACCESS_DENIED);
    const HANDLE file = ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Failure(path, ::GetLastError());
    bool ok = Write_All(file, bytes) && ::FlushFileBuffers(file);
    DWORD error = ok ? 0 : ::GetLastError();
    if (!::CloseHandle(file) && ok) {
        ok = false;
        error = ::GetLastError();
    }
    if (ok && old != INVALID_FILE_ATTRIBUTES && (old & Kept_Attributes) != 0)
        ::SetFileAttributesW(tmp.c_str(), old & Kept_Attributes);
    if (ok && ::MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return std::nullopt;
    if (ok) error = ::GetLastError();
    ::SetFileAttributesW(tmp.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(tmp.c_str());
    return Failure(path, error);
}

std::optional<std::string> Create_Folder_With(const std::string& path, const std::vector<std::string>& subfolders,
                                              const std::function<bool()>& ready)
{
    Remove_Stale_Temporaries(Folder_Of(path));
    const fs::path target = Path_Of_Utf8(path);
    const fs::path tmp = Path_Of_Utf8(Temporary_Beside(path));
    if (!::CreateDirectoryW(tmp.c_str(), nullptr)) return Failure(path, ::GetLastError());
    DWORD error = 0;
    bool go = false;
    {
        TWin_Handle hold(::CreateFileW(tmp.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        for (const std::string& sub : subfolders)
            if (error == 0 && !::CreateDirectoryW((tmp / Path_Of_Utf8(sub)).c_str(), nullptr)) error = ::GetLastError();
        go = error == 0 && (!ready || ready());
    }
    // Without replace-existing the move fails when anything holds the name already.
    if (go && !::MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) error = ::GetLastError();
    if (!go || error != 0) {
        std::error_code ignore;
        fs::remove_all(tmp, ignore);
        return error != 0 ? Failure(path, error) : std::string();
    }
    return std::nullopt;
}
