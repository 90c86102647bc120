// Lists a folder's entries without throwing, telling when the listing was cut short.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <filesystem>
#include <functional>

// Calls visit for each entry of folder, without throwing: a folder that is missing or may not be read
// lists nothing, and listing stops at the first entry the system refuses. False when it was cut short so.
bool For_Each_Entry(const std::filesystem::path& folder, const std::function<void(const std::filesystem::directory_entry&)>& visit);
