// How the pictures are kept and drawn: as SVG at run time or as PNG drawn by the build.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QPixmap>
#include <QString>

// How the pictures are kept: as SVG drawn at run time, or, where Qt has no SVG module (the Windows kit), as PNG
// drawn by the build at the sizes the windows use, at 1× and 2×. One of Qt_Icons_Svg.cpp / Qt_Icons_Png.cpp is
// built.

// Registers the pictures' resources (they live in a static library), once.
void Init_Ui_Icons();
// The picture drawn as a square of pixels × pixels.
QPixmap Draw_Ui_Picture(const QString& name, int pixels);
