#include "language/ULanguage_List.h"

#include <algorithm>
#include <filesystem>

#include "common/UComon_Case.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Lang_Ext = ".lng";

// A language file as the list takes it: a regular file (no folder or link) that its owner may write.
bool Is_Listed_Entry(const fs::directory_entry& entry)
{
    std::error_code ec;
    const fs::file_status st = entry.symlink_status(ec);
    if (ec || !fs::is_regular_file(st)) return false;
    return (st.permissions() & fs::perms::owner_write) != fs::perms::none;
}

bool Less_Ignoring_Case(const std::string& a, const std::string& b) { return Compare_Ignoring_Case(a, b) < 0; }

}  // namespace

std::vector<std::string> List_Language_Files(const TWorkspace& ws)
{
    std::vector<std::string> names;
    // The user's own files first, so that a shipped file of the same name adds nothing.
    for (const std::string* dir : {&ws.Language_Dir, &ws.Shipped_Language_Dir}) {
        if (dir->empty()) continue;
        std::error_code ec;
        for (fs::directory_iterator it(To_Path(*dir), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = From_Path(it->path().filename());
            if (!Ends_With(name, Lang_Ext) || !Is_Listed_Entry(*it)) continue;
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), Less_Ignoring_Case);
    return names;
}
