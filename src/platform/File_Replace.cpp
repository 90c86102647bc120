// Files and folders put in place whole: the temporary names beside them and their clearing.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/File_Replace.h"

#include <atomic>
#include <filesystem>

#include "platform/Path_Text.h"
#include "platform/Temporary_Name.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Marker = ".ro40210-tmp-";

bool Is_Number(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

bool Is_Temporary_Name(std::string_view name)
{
    const size_t marker = name.rfind(Marker);
    if (name.empty() || name[0] != '.' || marker == std::string_view::npos || marker < 2) return false;
    const std::string_view numbers = name.substr(marker + Marker.size());
    const size_t dash = numbers.find('-');
    return dash != std::string_view::npos && Is_Number(numbers.substr(0, dash)) && Is_Number(numbers.substr(dash + 1));
}

std::optional<unsigned long> Temporary_Writer(std::string_view name)
{
    if (!Is_Temporary_Name(name)) return std::nullopt;
    const std::string_view numbers = name.substr(name.rfind(Marker) + Marker.size());
    const std::string_view id = numbers.substr(0, numbers.find('-'));
    // No process id has more than nine digits; a longer number names no writer we could ask about.
    if (id.size() > 9) return std::nullopt;
    return std::stoul(std::string(id));
}

std::string Temporary_Beside(const std::string& path, unsigned long process_id)
{
    static std::atomic<unsigned long> counter{0};
    const fs::path target = Path_Of_Utf8(path);
    const std::string name = "." + Utf8_Of_Path(target.filename()) + std::string(Marker) + std::to_string(process_id) + "-" +
                             std::to_string(++counter);
    return Utf8_Of_Path(target.parent_path() / Path_Of_Utf8(name));
}

std::string Folder_Of(const std::string& path)
{
    const std::string folder = Utf8_Of_Path(Path_Of_Utf8(path).parent_path());
    return folder.empty() ? std::string(".") : folder;
}
