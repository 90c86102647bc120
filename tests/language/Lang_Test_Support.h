#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/UComon_Files.h"
#include "language/ULanguage.h"

namespace lang_test {

// A fresh folder under the test's temporary folder, removed with everything in it.
class TTemp_Dir {
public:
    TTemp_Dir()
    {
        std::string templ = From_Path(std::filesystem::path(testing::TempDir()) / "ro40210-lang-XXXXXX");
        if (char* made = mkdtemp(templ.data())) path_ = made;
    }
    ~TTemp_Dir()
    {
        std::error_code ec;
        std::filesystem::permissions(To_Path(path_), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        if (!path_.empty()) std::filesystem::remove_all(To_Path(path_), ec);
    }
    TTemp_Dir(const TTemp_Dir&) = delete;
    TTemp_Dir& operator=(const TTemp_Dir&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return Join_Path(path_, name); }

private:
    std::string path_;
};

inline void Put_File(const std::string& path, const std::string& bytes)
{
    ASSERT_FALSE(Write_File_Atomic(path, bytes).has_value()) << path;
}

inline TLang_Strings Builtin()
{
    TLang_Strings s;
    Load_Default_Strings(s);
    return s;
}

}  // namespace lang_test
