// The pictures kept as SVG, drawn at run time at the size asked.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QPainter>
#include <QSvgRenderer>

#include "ui/widgets/Qt_Icons.h"
#include "ui/widgets/Qt_Icons_Draw.h"

QString Ui_Icon_Path(const QString& name)
{
    Init_Ui_Icons();
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

QPixmap Draw_Ui_Picture(const QString& name, int pixels)
{
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(Ui_Icon_Path(name));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return pixmap;
}
