#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>

#include "platform/System_Folders.h"

// access() answers for this process with its real ids and sees a read-only mount, which binds root too.
bool Folder_Writable(const std::string& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

std::optional<std::string> Environment_Value(const char* name)
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}
#endif
