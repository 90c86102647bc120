// Files too large to hold whole: read piece by piece, or written piece by piece and put in place at the end.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

// Reads a file in pieces, so a file of any size takes constant memory.
class TStreamed_Reader {
public:
    static TResult<std::unique_ptr<TStreamed_Reader>> Open(const std::string& path);
    // Up to capacity bytes; 0 at the end.
    size_t Read(char* buffer, size_t capacity);

private:
    std::ifstream in_;
};

// A file written in pieces under a name of its own beside path (never one that a sweep of temporaries takes),
// put in place under path only by Commit; dropped when destroyed before.
class TStreamed_Writer {
public:
    static TResult<std::unique_ptr<TStreamed_Writer>> Create(const std::string& path);
    ~TStreamed_Writer();
    bool Write(std::string_view bytes);
    // The path and the reason on failure; the part written is then removed.
    TResult<> Commit();

private:
    TStreamed_Writer(std::string path, std::string part) : path_(std::move(path)), part_(std::move(part)) {}
    std::string path_, part_;
    std::ofstream out_;
    bool committed_ = false;
};
