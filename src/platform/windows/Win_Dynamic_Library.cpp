// Shared libraries on Windows, through LoadLibraryExW and GetProcAddress.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/windows/Win_Text.h"

#include "platform/Dynamic_Library.h"

namespace {

class TWin_Library final : public IDynamic_Library {
public:
    explicit TWin_Library(HMODULE module) : module_(module) {}
    ~TWin_Library() override { ::FreeLibrary(module_); }
    TWin_Library(const TWin_Library&) = delete;
    TWin_Library& operator=(const TWin_Library&) = delete;
    void* Symbol(const char* name) const override { return reinterpret_cast<void*>(::GetProcAddress(module_, name)); }

private:
    HMODULE module_;
};

}  // namespace

std::unique_ptr<IDynamic_Library> Open_Dynamic_Library(const std::string& path, std::string& error)
{
    // The library's own dependencies are searched beside it first.
    const HMODULE module = ::LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module) {
        error = path + ": " + System_Message(::GetLastError());
        return nullptr;
    }
    return std::make_unique<TWin_Library>(module);
}

std::string Dynamic_Library_File_Name(const std::string& name) { return name + ".dll"; }
