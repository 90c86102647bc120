#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Puts bytes in place of the file at target in one step: a temporary file beside it is written, flushed to
// the disk and moved over the old one, so a reader finds the old file or the new one, never part of one.
// The system's message on failure, nullopt on success; after a failure the old file is untouched and no
// temporary file is left.
std::optional<std::string> Replace_File(const std::filesystem::path& target, std::string_view bytes);

// A fresh name for the temporary file beside target.
std::filesystem::path Temp_Path_Beside(const std::filesystem::path& target);
