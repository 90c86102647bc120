// Where a temporary file goes beside its place and what it is named.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <string_view>

// What both systems' implementations of File_Replace.h share: where a temporary goes and what it is named.

// A fresh temporary name (".NAME.ro40210-tmp-PID-N", N counting within the process) beside path, in UTF-8.
std::string Temporary_Beside(const std::string& path, unsigned long process_id);
// The folder of path, "." when it names none.
std::string Folder_Of(const std::string& path);
// The process that made the temporary called name, when name is one of ours.
std::optional<unsigned long> Temporary_Writer(std::string_view name);
// Whether a process of that id runs on this machine now.
bool Process_Alive(unsigned long process_id);
