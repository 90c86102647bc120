// Hidden entries, writable files, extensions and the executable's path on Windows.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include <vector>

#include "platform/Executable_Path.h"
#include "platform/File_Attributes.h"

namespace fs = std::filesystem;

namespace {

char Lower_Ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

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
