// The workspace folder's system questions on POSIX systems: writable folders, XDG data home, a display.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/System_Folders.h"

// access() answers for this process with its real ids and sees a read-only mount, which binds root too.
bool Folder_Writable(const std::string& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

std::optional<std::string> Environment_Value(const char* name)
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string User_Data_Base(const std::function<std::optional<std::string>(const char* name)>& environment)
{
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory convention asks.
    const std::optional<std::string> data = environment("XDG_DATA_HOME");
    if (data && std::filesystem::path(*data).is_absolute()) return *data;
    const std::optional<std::string> home = environment("HOME");
    if (!home || home->empty()) return "";
    return *home + "/.local/share";
}

// An X11 or Wayland display, and a Qt platform that draws on it.
bool Display_Present()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && (std::string(platform) == "offscreen" || std::string(platform) == "minimal")) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}
