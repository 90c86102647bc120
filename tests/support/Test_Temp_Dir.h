#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/UComon_Files.h"

// A fresh folder under the test's temporary folder, removed with everything in it.
class TTemp_Dir {
public:
    TTemp_Dir()
    {
        std::string templ = From_Path(std::filesystem::path(testing::TempDir()) / "ro40210-XXXXXX");
        if (::mkdtemp(templ.data())) path_ = templ;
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
