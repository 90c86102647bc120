#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/System_Folders.h"

namespace {

std::filesystem::path From_Utf8(const std::string& s) { return std::filesystem::path(std::u8string(s.begin(), s.end())); }

}  // namespace

// The access rights of a folder are an ACL matter that no attribute shows: try to create a file there,
// removed again as its handle closes.
bool Folder_Writable(const std::string& dir)
{
    const std::wstring probe = (From_Utf8(dir) / L".ro40210-write-test").wstring();
    HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

std::optional<std::string> Environment_Value(const char* name)
{
    const std::wstring wide = From_Utf8(name).wstring();
    const DWORD size = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(wide.c_str(), value.data(), size));
    const std::u8string u = std::filesystem::path(value).u8string();
    return std::string(u.begin(), u.end());
}
#endif
