// Files and folders put in place whole through temporaries beside them, and clearing stale temporaries.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

// Files and folders are put in place whole: each is built beside its place under a temporary name that no
// other program makes (".NAME.ro40210-tmp-PID-N"), locked from before anyone else can take it until it is
// renamed into place. A temporary that no live writer holds is what a killed writer left behind;
// Remove_Stale_Temporaries clears it from the folders that are ours.

// Replaces the file at path with bytes, keeping the permission bits of the file it replaces, and its owner
// where the writer may give it (on Windows its attributes; a read-only file is not replaced there). On
// failure the path and the system's message; the old file is then untouched.
TResult<> Replace_File(const std::string& path, std::string_view bytes);
// Creates the folder path together with the given subfolders, or nothing at all; path must not exist.
// ready, when given, runs once they are built, just before they are put in place, with the temporary folder
// that holds them, so that it can add files; when it returns false nothing is made and the result is Cancelled.
enum class TFolder_Creation { Made, Cancelled };
TResult<TFolder_Creation> Create_Folder_With(const std::string& path, const std::vector<std::string>& subfolders,
                                             const std::function<bool(const std::string& built)>& ready = {});
// Whether name is one of the temporary names above.
bool Is_Temporary_Name(std::string_view name);
// Removes the temporaries in folder that no live writer holds; a folder goes only with its empty subfolders,
// so nothing a user put there is ever removed, unless it holds a subfolder called builder_mark (when given):
// then all it holds was put there by its killed builder, and it goes whole. Only for folders of our own:
// other names are never touched.
void Remove_Stale_Temporaries(const std::string& folder, const std::string& builder_mark = {});
