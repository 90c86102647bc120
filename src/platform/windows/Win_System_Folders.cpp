// The workspace folder's system questions on Windows: writable folders, the environment, LOCALAPPDATA.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include <filesystem>
#include <string>

#include "platform/Path_Text.h"
#include "platform/System_Folders.h"

// The access rights of a folder are an ACL matter that no attribute shows: try to create a file there,
// removed again as its handle closes.
bool Folder_Writable(const std::string& dir)
{
    const std::wstring probe = (Path_Of_Utf8(dir) / L".ro40210-write-test").wstring();
    HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

std::optional<std::string> Environment_Value(const char* name)
{
    const std::wstring wide = Wide(name);
    const DWORD size = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(wide.c_str(), value.data(), size));
    return Utf8(value);
}

std::string User_Data_Base(const std::function<std::optional<std::string>(const char* name)>& environment)
{
    const std::optional<std::string> base = environment("LOCALAPPDATA");
    return base ? *base : "";
}

// The desktop is always there for a program the shell starts.
bool Display_Present() { return true; }
