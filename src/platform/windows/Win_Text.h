// UTF-8 to and from UTF-16 for the wide Windows API, the system's error texts and a kernel handle.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <windows.h>

#include <string>

// The core speaks UTF-8; the wide Windows API UTF-16 (as Path_Text.h converts, never through the ANSI code
// page, never failing).
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The system's text for an error code, in UTF-8, without the trailing line end.
std::string System_Message(DWORD code);

// Closes a kernel handle when it goes out of use.
class TWin_Handle {
public:
    TWin_Handle() = default;
    explicit TWin_Handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    TWin_Handle(const TWin_Handle&) = delete;
    TWin_Handle& operator=(const TWin_Handle&) = delete;
    ~TWin_Handle()
    {
        if (h_) ::CloseHandle(h_);
    }
    HANDLE Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HANDLE h_ = nullptr;
};
