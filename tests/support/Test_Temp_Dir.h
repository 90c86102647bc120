// A fresh temporary folder for a test, removed with everything in it.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/UComon_Files.h"

// A fresh folder under the test's temporary folder, removed with everything in it.
class TTemp_Dir {
public:
    TTemp_Dir()
    {
        static std::mt19937_64 rng{std::random_device{}()};
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("ro40210-" + std::to_string(rng() % 1000000000ULL));
            std::error_code ec;
            if (std::filesystem::create_directory(dir, ec)) path_ = From_Path(dir);
        }
    }
    ~TTemp_Dir()
    {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(To_Path(path_), ec);
    }
    TTemp_Dir(const TTemp_Dir&) = delete;
    TTemp_Dir& operator=(const TTemp_Dir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return Join_Path(path_, name); }
    // Writes name in the folder and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// The names in a folder, sorted; a temporary file left behind shows here.
inline std::vector<std::string> Names_In(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(To_Path(folder), ec)) names.push_back(From_Path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

inline void Write_Test_File(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(Write_File_Atomic(path, bytes)) << path;
}

inline std::string TTemp_Dir::Write(const std::string& name, const std::string& bytes) const
{
    Write_Test_File(*this / name, bytes);
    return *this / name;
}
