// The windows whose texts follow the text table, and the change of language run on them in order.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <functional>
#include <vector>

// The windows whose texts follow the text table: Change_Language runs their Set_Lang in the order of
// registration (main window, new configuration, open configuration, software options, communication
// settings, sentence access, PROFINET XML file name, device update).
class TLanguage_Windows {
public:
    void Register(std::function<void()> set_lang);
    void Change_Language() const;

private:
    std::vector<std::function<void()>> set_langs_;
};
