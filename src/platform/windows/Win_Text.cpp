// UTF-8 to and from UTF-16 on Windows, paths from UTF-8, and the system's error texts.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include "platform/Path_Text.h"

namespace {

// UTF-8 to UTF-16 as the system converts it; strict refuses what is no UTF-8, else it becomes U+FFFD.
std::wstring Converted(const std::string& utf8, bool strict, bool& ok)
{
    ok = true;
    if (utf8.empty()) return {};
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int n = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) {
        ok = false;
        return {};
    }
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

}  // namespace

std::filesystem::path Path_Of_Utf8(const std::string& utf8)
{
    bool valid = false;
    Converted(utf8, true, valid);
    if (valid) return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    return std::filesystem::path(Converted(utf8, false, valid));
}

std::string Utf8_Of_Path(const std::filesystem::path& path) { return Utf8(path.native()); }

std::wstring Wide(const std::string& utf8) { return Path_Of_Utf8(utf8).native(); }

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string utf8(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string System_Message(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n && text ? std::wstring(text, n) : L"system error " + std::to_wstring(code);
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) message.pop_back();
    return Utf8(message);
}
