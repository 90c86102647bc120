#pragma once
#include <filesystem>
#include <random>
#include <string>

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

inline void Write_Test_File(const std::string& path, const std::string& bytes)
{
    ASSERT_FALSE(Write_File_Atomic(path, bytes).has_value()) << path;
}

inline std::string TTemp_Dir::Write(const std::string& name, const std::string& bytes) const
{
    Write_Test_File(*this / name, bytes);
    return *this / name;
}
