// A window's guarded save that shows its own failure in the user's language.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>

#include "common/UComon_Guarded_Save.h"
#include "language/ULanguage.h"

enum class TSave_Outcome { Saved, Not_Saved, Load_File };

// Save_Unless_Changed, asking text 45 with the file's path, the settings that differ and what each answer does,
// and showing a failed write on box.
TSave_Outcome Save_Or_Show_Failure(const std::string& path, const TChanged_Outside& changed, IMessage_Box& box,
                                   const TLang_Strings& strings, const std::function<TXml_Written()>& save);
