// Lists a folder's entries without throwing.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "platform/Folder_Entries.h"

namespace fs = std::filesystem;

bool For_Each_Entry(const fs::path& folder, const std::function<void(const fs::directory_entry&)>& visit)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) visit(*it);
    return !ec;
}
