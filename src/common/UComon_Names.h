#pragma once
#include <string_view>

// Whether name can only ever name one file or folder directly inside its folder: not empty, not "." or
// "..", no "/" or "\" (on every platform) and no control character.
bool Project_Name_Allowed(std::string_view name);
// The rule for a name the user gives to something new: Project_Name_Allowed, no leading "." (such names
// are hidden from the lists) and text that the settings file can hold.
bool New_Name_Allowed(std::string_view name);
