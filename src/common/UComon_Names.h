// The checks of names: a configuration folder's name, its longest length and why a new name is refused.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

// Whether name can only ever name one file or folder directly inside its folder: not empty, not "." or
// "..", no "/" or "\" (on every platform) and no control character.
bool Project_Name_Allowed(std::string_view name);

// The longest name the user may give to something new, in UTF-16 code units: its folder, the files in it
// and their temporaries stay within what every file system and Windows' paths hold.
inline constexpr size_t New_Name_Max = 100;

// Why a name the user gives to something new is refused.
struct TName_Fault {
    enum TKind { Blank, Forbidden_Characters, Too_Long } Kind;  // in this order
    std::string Characters = {};  // Forbidden_Characters: the ones refused, each once, as the user reads them
    bool operator==(const TName_Fault&) const = default;
};
// The rule for such a name: not blank, Project_Name_Allowed, no leading "." (such names are hidden from
// the lists), text that the settings file can hold, and at most New_Name_Max long. True when it passes.
TResult<void, TName_Fault> New_Name_Fault(std::string_view name);
inline bool New_Name_Allowed(std::string_view name) { return New_Name_Fault(name).ok(); }
// The same for a name that becomes a folder's: on a system that drops a last blank or dot, it may not end in one.
TResult<void, TName_Fault> Folder_Name_Fault(std::string_view name);
