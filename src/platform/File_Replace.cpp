#include "platform/File_Replace.h"

#include <filesystem>
#include <random>

#include "platform/Path_Text.h"
#include "platform/Temporary_Name.h"

namespace fs = std::filesystem;

bool Is_Temporary_Name(std::string_view name)
{
    const size_t tmp = name.rfind(".tmp");
    if (name.size() < 7 || name[0] != '.' || tmp == std::string_view::npos || tmp < 2 || tmp + 4 == name.size()) return false;
    return name.find_first_not_of("0123456789", tmp + 4) == std::string_view::npos;
}

std::string Temporary_Beside(const std::string& path)
{
    static std::mt19937_64 rng{std::random_device{}()};
    const fs::path target = Path_Of_Utf8(path);
    const std::string name = "." + Utf8_Of_Path(target.filename()) + ".tmp" + std::to_string(rng() % 1000000000ULL);
    return Utf8_Of_Path(target.parent_path() / Path_Of_Utf8(name));
}

std::string Folder_Of(const std::string& path)
{
    const std::string folder = Utf8_Of_Path(Path_Of_Utf8(path).parent_path());
    return folder.empty() ? std::string(".") : folder;
}
