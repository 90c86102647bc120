#include "platform/File_Replace.h"

#include <random>

std::filesystem::path Temp_Path_Beside(const std::filesystem::path& target)
{
    static std::mt19937_64 rng{std::random_device{}()};
    std::filesystem::path name = u8".";
    name += target.filename();
    name += ".tmp" + std::to_string(rng() % 1000000000ULL);
    return target.parent_path() / name;
}
