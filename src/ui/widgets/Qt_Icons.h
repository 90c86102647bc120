#pragma once
#include <QIcon>
#include <QString>

// The program's own pictures, by name: info, options, close, new, open, settings, sentences, xml, map,
// update, ok, cancel, logo, and program (the window and desktop icon).
QIcon Ui_Icon(const QString& name);
// The resource path of a picture, for widgets that render the file themselves.
QString Ui_Icon_Path(const QString& name);
