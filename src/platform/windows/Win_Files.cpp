#include "platform/windows/Win_Text.h"

#include <vector>

#include "platform/Executable_Path.h"
#include "platform/File_Attributes.h"
#include "platform/File_Replace.h"

namespace fs = std::filesystem;

namespace {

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

char Lower_Ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string> Replace_File(const fs::path& target, std::string_view bytes)
{
    const fs::path tmp = Temp_Path_Beside(target);
    const HANDLE file = ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return System_Message(::GetLastError());
    bool ok = Write_All(file, bytes) && ::FlushFileBuffers(file);
    DWORD error = ok ? 0 : ::GetLastError();
    if (!::CloseHandle(file) && ok) {
        ok = false;
        error = ::GetLastError();
    }
    if (ok && ::MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return std::nullopt;
    if (ok) error = ::GetLastError();
    ::DeleteFileW(tmp.c_str());
    return System_Message(error);
}

bool Is_Hidden_Entry(const fs::directory_entry& entry)
{
    const DWORD attributes = ::GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool Is_Plain_Writable_File(const fs::directory_entry& entry)
{
    constexpr DWORD Allowed = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL |
                              FILE_ATTRIBUTE_SPARSE_FILE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = ::GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & ~Allowed) == 0;
}

bool Has_Extension(std::string_view name, std::string_view ext)
{
    if (name.size() < ext.size()) return false;
    name.remove_prefix(name.size() - ext.size());
    for (size_t i = 0; i < ext.size(); ++i)
        if (Lower_Ascii(name[i]) != Lower_Ascii(ext[i])) return false;
    return true;
}

fs::path Executable_Path()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return fs::path(std::wstring(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
}
