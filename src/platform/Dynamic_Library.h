// Shared libraries loaded while the program runs: opening one, its symbols and its file name.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <memory>
#include <string>

// A shared library loaded while the program runs, for parts that only some runs need.
class IDynamic_Library {
public:
    virtual ~IDynamic_Library() = default;
    // The address of an exported symbol, nullptr when there is none.
    virtual void* Symbol(const char* name) const = 0;
};

// nullptr when the library cannot be loaded; error then holds the system's message.
std::unique_ptr<IDynamic_Library> Open_Dynamic_Library(const std::string& path, std::string& error);
// The platform's file name of a library called name: "libNAME.so" or "NAME.dll".
std::string Dynamic_Library_File_Name(const std::string& name);
