// Opens addresses with the desktop's default handler, or records them while scripted.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/services/Qt_Browser.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/widgets/Qt_Text.h"

TQt_Browser::TScript& TQt_Browser::Script()
{
    static TScript script;
    return script;
}

bool TQt_Browser::Open_Url(const std::string& url)
{
    if (Script().On) {
        Script().Opened.push_back(url);
        return !Script().No_Browser;
    }
    return QDesktopServices::openUrl(QUrl(Q(url)));
}
