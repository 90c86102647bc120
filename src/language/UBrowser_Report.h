// The system's browser as the windows use it: an error box says so when none could be started.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <string>

#include "common/UComon_Ui.h"
#include "language/ULanguage.h"

// The system's browser as the windows use it: where none could be started, an error box says so (text 44 and
// the address), so a click on a link never does nothing.
class TReporting_Browser : public IBrowser {
public:
    TReporting_Browser(IBrowser& system, IMessage_Box& message_box, const TLang_Strings& strings)
        : system_(system), message_box_(message_box), strings_(strings)
    {
    }
    bool Open_Url(const std::string& url) override;

private:
    IBrowser& system_;
    IMessage_Box& message_box_;
    const TLang_Strings& strings_;
};
