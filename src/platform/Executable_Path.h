// The full path of the running executable.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <filesystem>

// The full path of the running executable; empty when the system does not tell it.
std::filesystem::path Executable_Path();
