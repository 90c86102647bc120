// The list of windows whose texts follow the text table, and the change of language.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/ULanguage_Change.h"

void TLanguage_Windows::Register(std::function<void()> set_lang) { set_langs_.push_back(std::move(set_lang)); }

void TLanguage_Windows::Change_Language() const
{
    for (const auto& set_lang : set_langs_)
        if (set_lang) set_lang();
}
