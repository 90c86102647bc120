#include "ui/services/Qt_Browser.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/widgets/Qt_Text.h"

TQt_Browser::TScript& TQt_Browser::Script()
{
    static TScript script;
    return script;
}

void TQt_Browser::Open_Url(const std::string& url)
{
    if (Script().On) {
        Script().Opened.push_back(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(Q(url)));
}
