// The browser service: opens addresses with the desktop's handler, only recording them in tests.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>
#include <vector>

#include "common/UComon_Ui.h"

// Opens addresses with the desktop's default handler. While scripting is on (tests), the address is only
// recorded, never opened, and the start succeeds unless the script says there is no browser.
class TQt_Browser : public IBrowser {
public:
    bool Open_Url(const std::string& url) override;

    struct TScript {
        bool On = false;
        bool No_Browser = false;
        std::vector<std::string> Opened;
    };
    static TScript& Script();
};
