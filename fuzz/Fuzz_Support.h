// Helpers for the fuzz targets: the failed-property stop, the run's own folder and the input's files.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "common/UComon_Files.h"

// Stops the run with the property that failed, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                            \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);      \
            std::abort();                                                                                \
        }                                                                                                \
    } while (0)

// A folder of this run's own, on a memory file system where there is one: every input is a file the
// real reader opens, and the writers replace files there.
inline const std::string& Fuzz_Dir()
{
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* const dir = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        const fs::path d = base / ("ro40210-fuzz-" + std::to_string(std::random_device{}()));
        fs::create_directories(d, ec);
        auto* path = new std::string(From_Path(d));
        std::atexit([] {
            std::error_code ignore;
            fs::remove_all(To_Path(Fuzz_Dir()), ignore);
        });
        return path;
    }();
    return *dir;
}

inline std::string Fuzz_Path(const char* name) { return Join_Path(Fuzz_Dir(), name); }

// Writes bytes as the file name in the run's folder and gives its path.
inline std::string Fuzz_File(const char* name, std::string_view bytes)
{
    const std::string path = Fuzz_Path(name);
    FUZZ_CHECK(Write_File_Atomic(path, bytes));
    return path;
}

inline std::string_view Fuzz_Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Inputs of two files: the part before the first separator line and the part after it (absent when
// there is no separator, so the second file is missing).
inline constexpr std::string_view Fuzz_Separator = "\n====\n";
struct TFuzz_Pair {
    std::string_view First;
    std::optional<std::string_view> Second;
};
inline TFuzz_Pair Fuzz_Split(std::string_view bytes)
{
    const size_t at = bytes.find(Fuzz_Separator);
    if (at == std::string_view::npos) return {bytes, std::nullopt};
    return {bytes.substr(0, at), bytes.substr(at + Fuzz_Separator.size())};
}
