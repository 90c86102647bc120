// A window's guarded save that shows its own failure in the user's language.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <string>

#include "common/UComon_Guarded_Save.h"
#include "language/ULanguage.h"

// Save_Unless_Changed, asking text 45 and showing a failed write on box; true only when the file was written
// (not declined).
bool Save_Or_Show_Failure(const std::string& path, const std::function<bool()>& changed, IMessage_Box& box,
                          const TLang_Strings& strings, const std::function<TXml_Written()>& save);
