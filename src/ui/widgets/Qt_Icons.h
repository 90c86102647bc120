// The program's own pictures by name, and their resource paths.
// SPDX-License-Identifier: LicenseRef-RO40210
#pragma once
#include <QPixmap>
#include <QString>

// The program's own pictures, by name: info, options, close, new, open, settings, sentences, xml, map,
// update, ok, cancel, logo, and program (the window and desktop icon).
// The picture drawn at size × size logical pixels for the screen's pixel ratio. Each name and size is rendered once
// and the same pixmap is handed out again.
QPixmap Ui_Picture(const QString& name, int size);
// The resource path of a picture.
QString Ui_Icon_Path(const QString& name);
