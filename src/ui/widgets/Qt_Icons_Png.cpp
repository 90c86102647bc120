// The pictures kept as PNG: the drawing made at the size, else the largest scaled down.
// SPDX-License-Identifier: LicenseRef-RO40210
#include <QFile>

#include "ui/widgets/Qt_Icons.h"
#include "ui/widgets/Qt_Icons_Draw.h"

// NAME.png is the largest drawing of a picture; NAME-N.png the drawing at N pixels.
QString Ui_Icon_Path(const QString& name)
{
    Init_Ui_Icons();
    return QStringLiteral(":/icons/") + name + QStringLiteral(".png");
}

// The drawing made at this size, else the largest scaled down to it.
QPixmap Draw_Ui_Picture(const QString& name, int pixels)
{
    const QString exact = QStringLiteral(":/icons/%1-%2.png").arg(name).arg(pixels);
    if (QFile::exists(exact)) return QPixmap(exact);
    return QPixmap(Ui_Icon_Path(name)).scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
