// The browser that reports with a message when no page could be opened.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "language/UBrowser_Report.h"

namespace {
constexpr int Msg_No_Browser = 44;
}

bool TReporting_Browser::Open_Url(const std::string& url)
{
    if (system_.Open_Url(url)) return true;
    message_box_.Show_Error(strings_[Msg_No_Browser] + url);
    return false;
}
