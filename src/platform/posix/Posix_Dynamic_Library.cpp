// Shared libraries on POSIX systems, through dlopen and dlsym.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <dlfcn.h>

#include "platform/Dynamic_Library.h"

namespace {

class TPosix_Library final : public IDynamic_Library {
public:
    explicit TPosix_Library(void* handle) : handle_(handle) {}
    ~TPosix_Library() override { ::dlclose(handle_); }
    TPosix_Library(const TPosix_Library&) = delete;
    TPosix_Library& operator=(const TPosix_Library&) = delete;
    void* Symbol(const char* name) const override { return ::dlsym(handle_, name); }

private:
    void* handle_;
};

}  // namespace

std::unique_ptr<IDynamic_Library> Open_Dynamic_Library(const std::string& path, std::string& error)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = ::dlerror();
        error = e ? e : path + ": cannot be loaded";
        return nullptr;
    }
    return std::make_unique<TPosix_Library>(handle);
}

std::string Dynamic_Library_File_Name(const std::string& name) { return "lib" + name + ".so"; }
