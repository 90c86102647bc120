// The program's pictures by name, each name and size rendered once for the screen's pixel ratio.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "ui/widgets/Qt_Icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QtGlobal>

#include "ui/widgets/Qt_Icons_Draw.h"

void Init_Ui_Icons()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(Ui_Icons);
        return true;
    }();
    (void)done;
}

QPixmap Ui_Picture(const QString& name, int size)
{
    static QHash<QString, QPixmap> rendered;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = name + QLatin1Char('@') + QString::number(size) + QLatin1Char('x') + QString::number(ratio);
    if (auto it = rendered.constFind(key); it != rendered.constEnd()) return *it;
    Init_Ui_Icons();
    QPixmap pixmap = Draw_Ui_Picture(name, qRound(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    rendered.insert(key, pixmap);
    return pixmap;
}
