// The language files the options window offers: the user's and the shipped ones, sorted.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/ULanguage_List.h"

#include <algorithm>
#include <filesystem>

#include "common/UComon_Case.h"
#include "common/UComon_Files.h"
#include "common/UComon_Text.h"
#include "platform/File_Attributes.h"
#include "platform/Folder_Entries.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Lang_Ext = ".lng";

bool Less_Ignoring_Case(const std::string& a, const std::string& b) { return Compare_Ignoring_Case(a, b) < 0; }

}  // namespace

std::vector<std::string> List_Language_Files(const TWorkspace& ws)
{
    std::vector<std::string> names;
    // The user's own files first, so that a shipped file of the same name adds nothing.
    for (const std::string* dir : {&ws.Language_Dir, &ws.Shipped_Language_Dir}) {
        if (dir->empty()) continue;
        For_Each_Entry(To_Path(*dir), [&](const fs::directory_entry& e) {
            const std::string name = From_Path(e.path().filename());
            if (!Has_Extension(name, Lang_Ext) || !Is_Plain_Writable_File(e)) return;
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        });
    }
    std::sort(names.begin(), names.end(), Less_Ignoring_Case);
    return names;
}
